#include "screens/exportacao/JanelasExportacao.h"

#include <QMessageBox>

// Until the details and settings windows exist, their buttons say so.
bool pVisualizarDetalhesDados(const rTransmissao &, QWidget *pai)
{
    QMessageBox::information(pai, QStringLiteral("Corvex Reinf"), QStringLiteral("Disponível em breve"));
    return false;
}

void pConfigurarExportacao(QWidget *pai)
{
    QMessageBox::information(pai, QStringLiteral("Corvex Reinf"), QStringLiteral("Disponível em breve"));
}
