/*
 * A single non-modal, always-on-top progress window, shared through a guarded static pointer.
 * Executar creates it or reuses the open one and sets its message; Encerrar clears the pointer and
 * closes it, and WA_DeleteOnClose then deletes it. While shown it holds one application wait
 * cursor, released on close or destruction. Each setter repaints at once when visible, because the
 * work runs on the interface thread and queued paint events would wait; pProcessarEventos lets
 * callers pump events themselves.
 */
#include "screens/comum/TFrmProgressDev.h"

#include "screens/comum/NavegacaoJanela.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

QPointer<TFrmProgressDev> &fAtual()
{
    // QPointer turns null by itself when the window is deleted, so a deleted window is never
    // reused.
    static QPointer<TFrmProgressDev> atual;
    return atual;
}

constexpr int AlturaComEmpresa = 118;

} // namespace

TFrmProgressDev::TFrmProgressDev(QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
    , m_mensagem(new QLabel)
    , m_barra(new QProgressBar)
    , m_empresa(new QLabel)
    , m_competencia(new QLabel)
{
    setObjectName(QStringLiteral("FrmProgressDev"));
    setWindowTitle(QStringLiteral("Processando"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    m_mensagem->setAlignment(Qt::AlignCenter);
    m_mensagem->setAccessibleName(QStringLiteral("Mensagem"));
    m_barra->setTextVisible(true);
    m_barra->setAccessibleName(QStringLiteral("Progresso"));
    // A 0..0 range makes the bar a busy indicator until IniciarProgresso sets a maximum.
    m_barra->setRange(0, 0);
    m_empresa->setAccessibleName(QStringLiteral("Empresa"));
    m_competencia->setAccessibleName(QStringLiteral("Competência"));
    m_empresa->setVisible(false);
    m_competencia->setVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_mensagem);
    layout->addWidget(m_barra);
    layout->addWidget(m_empresa);
    layout->addWidget(m_competencia);
    setFixedWidth(380);
}

TFrmProgressDev::~TFrmProgressDev()
{
    // Releases the cursor even when the window is destroyed without a close event.
    if (m_cursor)
        QApplication::restoreOverrideCursor();
}

TFrmProgressDev *TFrmProgressDev::fInstancia()
{
    return fAtual().data();
}

TFrmProgressDev *TFrmProgressDev::Executar(const QString &cMsg, QWidget *AOwner, bool)
{
    // The owner falls back to the active window; with neither, the window has no parent.
    if (!fAtual())
        fAtual() = new TFrmProgressDev(AOwner ? AOwner : QApplication::activeWindow());
    TFrmProgressDev *janela = fAtual();
    janela->m_mensagem->setText(cMsg);
    janela->show();
    // Centred after show, when its frame geometry is known.
    pCentralizarJanela(janela);
    janela->pRepintar();
    return janela;
}

void TFrmProgressDev::Encerrar()
{
    if (TFrmProgressDev *janela = fAtual()) {
        // Cleared before closing, so fInstancia already returns nullptr and closeEvent's own check
        // finds nothing to clear.
        fAtual() = nullptr;
        janela->hide();
        janela->close();
    }
}

void TFrmProgressDev::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    m_barra->setValue(0);
    // Override cursors stack and each needs one restore, so the flag keeps a second show from
    // pushing another cursor.
    if (!m_cursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursor = true;
    }
}

void TFrmProgressDev::closeEvent(QCloseEvent *evento)
{
    if (m_cursor) {
        QApplication::restoreOverrideCursor();
        m_cursor = false;
    }
    if (fAtual() == this)
        fAtual() = nullptr;
    QDialog::closeEvent(evento);
}

void TFrmProgressDev::IniciarProgresso(int nMaxValue)
{
    // A negative maximum is clamped to 0, which brings back the busy indicator:
    // IniciarProgresso(-5) gives 0..0.
    m_barra->setRange(0, qMax(0, nMaxValue));
    m_barra->setValue(0);
    pRepintar();
}

void TFrmProgressDev::IncrementarProgresso()
{
    // At the maximum the value stays there: with 10 of 10 the next step keeps 10.
    m_barra->setValue(qMin(m_barra->value() + 1, m_barra->maximum()));
    pRepintar();
}

void TFrmProgressDev::pPosicao(int posicao)
{
    // Out-of-range positions are clamped: pPosicao(15) on 0..10 shows 10, pPosicao(-3) shows 0.
    m_barra->setValue(qBound(m_barra->minimum(), posicao, m_barra->maximum()));
    pRepintar();
}

void TFrmProgressDev::AlterarMensagem(const QString &cMsg)
{
    m_mensagem->setText(cMsg);
    pRepintar();
}

void TFrmProgressDev::EmpresaCompetencia(const QString &cEmpre, const QString &cCompe)
{
    m_empresa->setText(QStringLiteral("Empresa: ") + cEmpre);
    m_competencia->setText(QStringLiteral("Competência: ") + cCompe);
    m_empresa->setVisible(true);
    m_competencia->setVisible(true);
    // Height is at least 118 pixels, or the layout's size hint when that is larger.
    resize(width(), qMax(AlturaComEmpresa, sizeHint().height()));
    pRepintar();
}

void TFrmProgressDev::pProcessarEventos()
{
    QCoreApplication::processEvents();
}

void TFrmProgressDev::pRepintar()
{
    // A hidden window is not repainted.
    if (isVisible())
        repaint();
}

QString TFrmProgressDev::fMensagem() const { return m_mensagem->text(); }
int TFrmProgressDev::fPosicao() const { return m_barra->value(); }
int TFrmProgressDev::fMaximo() const { return m_barra->maximum(); }
