/*
 * Lists the colour scheme names from fEsquemasCores. A double click or Enter on an item goes to
 * pAplicarSelecionado, which applies the current item to the main window and saves it to the
 * settings.
 */
#include "screens/principal/TFrmAltEsquemaCor.h"

#include "screens/comum/EsquemaCores.h"
#include "screens/comum/IJanelaPrincipal.h"
#include "screens/login/TConfiguracoesConexao.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

TFrmAltEsquemaCor::TFrmAltEsquemaCor(IJanelaPrincipal *principal, QWidget *pai)
    : QWidget(pai)
    , m_principal(principal)
    , m_lista(new QListWidget)
{
    setObjectName(QStringLiteral("FrmAltEsquemaCor"));
    setWindowTitle(QStringLiteral("Alterar Esquema de Cores"));
    m_lista->addItems(fEsquemasCores());
    m_lista->setAccessibleName(QStringLiteral("Esquemas de cores"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lista);
    resize(260, 160);
    connect(m_lista, &QListWidget::itemDoubleClicked, this, &TFrmAltEsquemaCor::pAplicarSelecionado);
    m_lista->installEventFilter(this);
}

void TFrmAltEsquemaCor::pAplicarSelecionado()
{
    const QListWidgetItem *item = m_lista->currentItem();
    // With no current item nothing is applied or saved.
    if (!item)
        return;
    // Without a main window the scheme is still saved for the next start.
    if (m_principal)
        m_principal->pDefinirEsquemaCores(item->text());
    TConfiguracoesConexao::pGravarEsquemaCores(item->text());
}

bool TFrmAltEsquemaCor::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == m_lista && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Enter is taken before the list sees it and is not passed on; every other key reaches the
        // list as usual.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            pAplicarSelecionado();
            return true;
        }
    }
    return QWidget::eventFilter(alvo, evento);
}
