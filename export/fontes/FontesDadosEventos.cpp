#include "export/fontes/FontesDadosEventos.h"

#include "export/fontes/TExportacaoTab1000.h"
#include "export/fontes/TExportacaoTab1070.h"

namespace FontesDadosEventos {

bool fAddDadosEventos(int tabela, TCvxReinf &componente, const TArrExportacao &linhas)
{
    switch (tabela) {
    case 1070:
        return TExportacaoTab1070().fAddDadosTab1070(componente, linhas);
    // The sources of 2010, 2020 and 2099 (2098 when the first row's Reabe is "S") go here.
    default:
        // An event without a data source adds nothing.
        return true;
    }
}

bool fAddDadosEventoUnico(int tabela, TCvxReinf &componente, const rExportacao &linha)
{
    switch (tabela) {
    case 1000:
        return TExportacaoTab1000().fAddDadosTab1000(componente, linha);
    // The source of 2060 goes here.
    default:
        return true;
    }
}

} // namespace FontesDadosEventos
