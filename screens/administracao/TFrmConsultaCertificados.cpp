/*
 * Lists the certificates read from a TDFeSSL store set to the WinCrypt library, one row per
 * certificate, sorted by holder's name. The rows are read once, on the first show, and
 * pListarCertificados fills the model the table shows. Each row's first cell also holds the
 * subject and issuer names, which only the right-click menu shows. In selection mode, Enter or a
 * double click puts the current row's serial number in cCertificado and accepts.
 * fSelecionarCertificado wraps all of this in one modal call.
 */
#include "screens/administracao/TFrmConsultaCertificados.h"

#include "common/Mensagens.h"
#include "common/RotinasDocumento.h"
#include "common/RotinasTexto.h"
#include "export/componente/TConfiguradorCvxReinf.h"
#include "reinf/transmission/TDFeSSL.h"
#include "screens/comum/NavegacaoJanela.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Extra data roles on the row's first item. They keep the full subject and issuer names out of the
// visible columns.
constexpr int RoleSujeito = Qt::UserRole + 1;
constexpr int RoleEmissor = Qt::UserRole + 2;

// The holder's registration as people read it: a CNPJ with valid check digits, else a
// valid CPF found in the subject, else nothing.
QString fInscricao(const TDadosCertificado &dados)
{
    // The CNPJ is tried first. Only when it fails its check digits is a CPF taken from the subject
    // name, and a text with neither valid gives an empty cell.
    if (fCNPJValido(dados.CNPJ))
        return fMascara(QStringLiteral("##.###.###/####-##"), dados.CNPJ, QStringLiteral("D"));
    const QString cpf = TConfiguradorCvxReinf::getCPFCertificado(dados.SubjectName);
    if (fCPFValido(cpf))
        return fMascara(QStringLiteral("###.###.###-##"), cpf, QStringLiteral("D"));
    return QString();
}

} // namespace

// With selecionar false the window only lists certificates, and Enter or a double click chooses
// nothing.
TFrmConsultaCertificados::TFrmConsultaCertificados(QWidget *pai, bool selecionar)
    : QDialog(pai), bSelecionarCertificado(selecionar)
{
    setObjectName(QStringLiteral("FrmConsultaCertificados"));
    setWindowTitle(QStringLiteral("Consulta de certificados"));

    FModelo = new QStandardItemModel(0, 5, this);
    FModelo->setHorizontalHeaderLabels({QStringLiteral("Razão Social"), QStringLiteral("CNPJ/CPF"),
                                        QStringLiteral("Número de série"), QStringLiteral("Validade"),
                                        QStringLiteral("Certificadora")});
    GrdCertificados = new QTableView(this);
    GrdCertificados->setObjectName(QStringLiteral("GrdCertificados"));
    GrdCertificados->setAccessibleName(QStringLiteral("Certificados"));
    GrdCertificados->setModel(FModelo);
    GrdCertificados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdCertificados->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdCertificados->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdCertificados->setAlternatingRowColors(true);
    GrdCertificados->verticalHeader()->hide();
    GrdCertificados->horizontalHeader()->setStretchLastSection(true);
    // These starting widths later act as minimums: pListarCertificados widens a column to its
    // contents but never narrows it below these.
    const int larguras[] = {350, 120, 240, 80, 160};
    for (int i = 0; i < 5; ++i)
        GrdCertificados->setColumnWidth(i, larguras[i]);
    GrdCertificados->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter sees Enter on the table before the table or the dialog handles it, so Enter
    // chooses a row instead of reaching QDialog's own key handling.
    GrdCertificados->installEventFilter(this);
    // With Tab navigation off, Tab moves the focus out of the table instead of from cell to cell.
    GrdCertificados->setTabKeyNavigation(false);

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PmCertificados"));
    QAction *sujeito = menu->addAction(QStringLiteral("Subject Name"));
    QAction *emissor = menu->addAction(QStringLiteral("Issuer Name"));
    connect(sujeito, &QAction::triggered, this, [this] { pMostrarNome(true); });
    connect(emissor, &QAction::triggered, this, [this] { pMostrarNome(false); });
    // For a scroll area the requested point is in viewport coordinates, so it is mapped from the
    // viewport to place the menu under the cursor.
    connect(GrdCertificados, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint &ponto) {
        menu->popup(GrdCertificados->viewport()->mapToGlobal(ponto));
    });
    connect(GrdCertificados, &QAbstractItemView::doubleClicked, this, [this] { pEscolher(); });

    LblVazio = new QLabel(QStringLiteral("Nenhum certificado encontrado"), this);
    LblVazio->setObjectName(QStringLiteral("LblVazio"));
    LblVazio->setAccessibleName(LblVazio->text());
    LblVazio->setAlignment(Qt::AlignCenter);
    // Hidden until a listing runs; pListarCertificados decides its visibility.
    LblVazio->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(LblVazio);
    layout->addWidget(GrdCertificados);
    resize(980, 320);
    pNomearControles(this);
}

void TFrmConsultaCertificados::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Only the first show reads the store. A direct call to pListarCertificados also sets
    // FListado, so a window filled before showing is not read a second time.
    if (!FListado) {
        FListado = true;
        pListarCertificados();
    }
}

bool TFrmConsultaCertificados::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == GrdCertificados && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            pEscolher();
            // Returning true consumes the key, so the table and the dialog do not also act on it.
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

void TFrmConsultaCertificados::reject()
{
    // The dialog hides first: when the frame's own close asked for this one, the frame
    // sees a closed dialog and goes; when Esc asked, the frame's close finds it hidden.
    QDialog::reject();
    // The frame is closed only when the dialog sits inside an MDI subwindow; a top-level dialog
    // just hides.
    if (auto *quadro = qobject_cast<QMdiSubWindow *>(parentWidget()))
        quadro->close();
}

void TFrmConsultaCertificados::pListarCertificados()
{
    FListado = true;
    // Clearing first lets a repeated call refill the list without duplicating rows.
    FModelo->removeRows(0, FModelo->rowCount());
    TDFeSSL store;
    store.setSSLLib(TSSLLib::libWinCrypt);
    // The label is shown before reading so that, when reading fails and the method returns early,
    // the window shows an empty list with the label.
    LblVazio->show();
    try {
        store.LerCertificadosStore();
    } catch (const ECvxReinfException &e) {
        pMostrarErro(e.Mensagem());
        return;
    }
    // Text cells are cut at 500 characters, and an invalid expiry date gives an empty cell rather
    // than a malformed one.
    for (const TDadosCertificado &dados : store.ListaCertificados()) {
        QList<QStandardItem *> linha = {
            new QStandardItem(dados.RazaoSocial.left(500)),
            new QStandardItem(fInscricao(dados)),
            new QStandardItem(dados.NumeroSerie.left(500)),
            new QStandardItem(dados.DataVenc.isValid() ? dados.DataVenc.toString(QStringLiteral("dd/MM/yyyy"))
                                                       : QString()),
            new QStandardItem(dados.Certificadora.left(500)),
        };
        // Both names go on the RazaoSocial cell because pMostrarNome reads them from that column
        // of the current row.
        linha.first()->setData(dados.SubjectName, RoleSujeito);
        linha.first()->setData(dados.IssuerName, RoleEmissor);
        FModelo->appendRow(linha);
    }
    // The model sorts whole rows, so the hidden names stay with their certificate.
    FModelo->sort(RazaoSocial);
    // The widths are the least each column gets: a formatted CNPJ or a long name in a
    // larger font than the one they were measured for is shown whole.
    for (int coluna = 0; coluna < FModelo->columnCount() - 1; ++coluna) {
        // The loop skips the last column because it stretches to fill the rest of the table.
        const int minimo = GrdCertificados->columnWidth(coluna);
        GrdCertificados->resizeColumnToContents(coluna);
        GrdCertificados->setColumnWidth(coluna, std::max(minimo, GrdCertificados->columnWidth(coluna)));
    }
    LblVazio->setVisible(FModelo->rowCount() == 0);
    // Selecting the first row lets Enter choose at once without a click.
    if (FModelo->rowCount() > 0)
        GrdCertificados->selectRow(0);
}

void TFrmConsultaCertificados::pEscolher()
{
    if (!bSelecionarCertificado)
        return;
    const QModelIndex atual = GrdCertificados->currentIndex();
    if (!atual.isValid())
        return;
    // The table shows the model with no proxy, so the view's row number indexes the model
    // directly.
    cCertificado = FModelo->item(atual.row(), NumeroSerie)->text();
    accept();
}

void TFrmConsultaCertificados::pMostrarNome(bool sujeito)
{
    const QModelIndex atual = GrdCertificados->currentIndex();
    if (!atual.isValid())
        return;
    // The names are read from the first cell whatever column the right-click was on.
    const QStandardItem *item = FModelo->item(atual.row(), RazaoSocial);
    pMostrarInformacao(item->data(sujeito ? RoleSujeito : RoleEmissor).toString());
}

QString TFrmConsultaCertificados::fSelecionarCertificado(QWidget *pai)
{
    TFrmConsultaCertificados janela(pai, true);
    pCentralizarJanela(&janela);
    // Only pEscolher accepts, so Esc or closing the frame yields an empty text.
    if (janela.exec() != QDialog::Accepted)
        return QString();
    return janela.fCertificadoEscolhido();
}
