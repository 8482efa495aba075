/*
 * Forwards the workbench's two window calls to the details window and the component settings
 * window.
 */
#include "screens/exportacao/JanelasExportacao.h"

#include "screens/exportacao/TFrmDetalhesDados.h"
#include "screens/exportacao/TFrmExportacaoConfig.h"

bool pVisualizarDetalhesDados(const rTransmissao &rDados, QWidget *pai)
{
    return pVisualizarDetalhesDadosJanela(rDados, pai);
}

void pConfigurarExportacao(QWidget *pai) { pConfigurarComponente(pai); }
