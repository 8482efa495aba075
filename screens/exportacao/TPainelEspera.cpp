/*
 * A fixed-size raised panel with a bold caption over a progress bar. It stays hidden until
 * pMostrar centres it on its parent and raises it above the other controls. The IProgresso calls
 * set the bar's range and clamp its value, and each change repaints at once while the panel is
 * visible.
 */
#include "screens/exportacao/TPainelEspera.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TPainelEspera::TPainelEspera(QWidget *pai) : QFrame(pai), FLegenda(new QLabel(this)), FBarra(new QProgressBar(this))
{
    setObjectName(QStringLiteral("PnlAguarde"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette cores = palette();
    cores.setColor(QPalette::Window, QColor(194, 218, 218));
    cores.setColor(QPalette::WindowText, Qt::black);
    setPalette(cores);
    QFont fonte = FLegenda->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.25);
    FLegenda->setFont(fonte);
    FLegenda->setAlignment(Qt::AlignCenter);
    FLegenda->setAccessibleName(QStringLiteral("Aguarde"));
    FBarra->setObjectName(QStringLiteral("PBCarregamento"));
    FBarra->setAccessibleName(QStringLiteral("Progresso"));
    // A range of 0..1 rather than 0..0 keeps QProgressBar from showing its busy animation before
    // pMaximo sets a real maximum.
    FBarra->setRange(0, 1);
    FBarra->setValue(0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(FLegenda);
    layout->addWidget(FBarra);
    setFixedSize(380, 96);
    hide();
}

void TPainelEspera::pMostrar(const QString &legenda, bool comBarra)
{
    FLegenda->setText(legenda);
    FBarra->setVisible(comBarra);
    // Each showing restarts the bar at zero; the range stays whatever pMaximo last set.
    FBarra->setValue(0);
    pCentralizar();
    raise();
    show();
    pRepintar();
}

void TPainelEspera::pOcultar() { hide(); }

QString TPainelEspera::fLegenda() const { return FLegenda->text(); }

void TPainelEspera::pMaximo(int maximo)
{
    // qMax keeps the maximum at least 1, so a count of 0 gives range 0..1 instead of a busy bar.
    FBarra->setRange(0, qMax(1, maximo));
    pRepintar();
}

void TPainelEspera::pPosicao(int posicao)
{
    // Out-of-range positions are clamped: with maximum 50, pPosicao(70) shows 50 and pPosicao(-3)
    // shows 0.
    FBarra->setValue(qBound(FBarra->minimum(), posicao, FBarra->maximum()));
    pRepintar();
}

void TPainelEspera::pProcessarEventos() { QCoreApplication::processEvents(); }

void TPainelEspera::pCentralizar()
{
    // A 1000x700 window places the 380x96 panel at (310, 302); without a parent the panel stays
    // where it is.
    if (QWidget *janela = parentWidget())
        move((janela->width() - width()) / 2, (janela->height() - height()) / 2);
}

void TPainelEspera::pRepintar()
{
    // repaint() paints synchronously, unlike update(), so progress shows while the caller's loop
    // keeps the event loop busy.
    if (isVisible())
        repaint();
}
