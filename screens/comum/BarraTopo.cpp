/*
 * Puts a vertical layout with no margins or spacing on the window, adds a toolbar as its first
 * widget, and returns both.
 */
#include "screens/comum/BarraTopo.h"

#include <QToolBar>
#include <QVBoxLayout>

QToolBar *fMontarBarraTopo(QWidget *janela, QVBoxLayout *&raiz, Qt::ToolButtonStyle estilo)
{
    raiz = new QVBoxLayout(janela);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    auto *topo = new QToolBar(janela);
    topo->setObjectName(QStringLiteral("BarraTopo"));
    topo->setToolButtonStyle(estilo);
    raiz->addWidget(topo);
    return topo;
}
