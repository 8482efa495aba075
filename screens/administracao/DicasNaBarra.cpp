/*
 * Shows a control's tool tip in a status bar when the control gets focus, and lays out an
 * administration window with that bar along the bottom.
 */
#include "screens/administracao/DicasNaBarra.h"

#include <QEvent>
#include <QPointer>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class TFiltroDicas final : public QObject
{
public:
    TFiltroDicas(QObject *dono, QStatusBar *barra) : QObject(dono), m_barra(barra) {}

protected:
    // Returns false so normal focus handling goes on; the QPointer stops the messages once the bar
    // has been destroyed.
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() == QEvent::FocusIn && m_barra) {
            if (const auto *controle = qobject_cast<QWidget *>(alvo); controle && !controle->toolTip().isEmpty())
                m_barra->showMessage(controle->toolTip());
        }
        return false;
    }

private:
    QPointer<QStatusBar> m_barra;
};

} // namespace

void pMostrarDicasNaBarra(QWidget *janela, QStatusBar *barra)
{
    auto *filtro = new TFiltroDicas(janela, barra);
    // Only children that exist now, take focus and have a tool tip get the filter; controls added
    // later get none.
    const auto controles = janela->findChildren<QWidget *>();
    for (QWidget *controle : controles) {
        if (controle->focusPolicy() != Qt::NoFocus && !controle->toolTip().isEmpty())
            controle->installEventFilter(filtro);
    }
}

QStatusBar *fMontarCorpoComBarra(QWidget *janela, QLayout *campos, QLayout *botoes)
{
    auto *barra = new QStatusBar(janela);
    barra->setObjectName(QStringLiteral("StbMensagem"));
    barra->setSizeGripEnabled(false);
    barra->setAccessibleName(QStringLiteral("Mensagem"));

    auto *corpo = new QVBoxLayout(janela);
    // The outer layout has no margins so the bar reaches the window edges; the stretch keeps the
    // bar at the bottom as the window grows.
    corpo->setContentsMargins(0, 0, 0, 0);
    auto *conteudo = new QVBoxLayout;
    conteudo->setContentsMargins(10, 10, 10, 6);
    conteudo->addLayout(campos);
    conteudo->addSpacing(8);
    conteudo->addLayout(botoes);
    corpo->addLayout(conteudo);
    corpo->addStretch(1);
    corpo->addWidget(barra);
    return barra;
}
