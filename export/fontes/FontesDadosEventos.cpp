/*
 * Sends an event number to the data source class that fills its event documents in the component:
 * one function takes a whole batch of rows, the other a single row. Each source is a temporary
 * built for the call, so nothing is kept from one batch to the next. There is no try or catch
 * here, so whatever a source raises reaches the caller unchanged.
 */
#include "export/fontes/FontesDadosEventos.h"

#include "export/fontes/TExportacaoTab1000.h"
#include "export/fontes/TExportacaoTab1070.h"
#include "export/fontes/TExportacaoTab2010.h"
#include "export/fontes/TExportacaoTab2020.h"
#include "export/fontes/TExportacaoTab2060.h"
#include "export/fontes/TExportacaoTab2098.h"
#include "export/fontes/TExportacaoTab2099.h"

namespace FontesDadosEventos {

bool fAddDadosEventos(int tabela, TCvxReinf &componente, const TArrExportacao &linhas, TLinhasRecusadas *recusadas)
{
    // Only 2010 and 2020 are handed `recusadas`; the 1070, 2098 and 2099 sources take the rows
    // alone.
    switch (tabela) {
    case 1070:
        return TExportacaoTab1070().fAddDadosTab1070(componente, linhas);
    case 2010:
        return TExportacaoTab2010().fAddDadosTab2010(componente, linhas, recusadas);
    case 2020:
        return TExportacaoTab2020().fAddDadosTab2020(componente, linhas, recusadas);
    case 2099:
        // The first row decides: a batch of reopenings is sent as R-2098.
        if (!linhas.isEmpty() && linhas.first().Reabe == u"S")
            return TExportacaoTab2098().fAddDadosTab2098(componente, linhas);
        return TExportacaoTab2099().fAddDadosTab2099(componente, linhas);
    default:
        // An event without a data source adds nothing.
        return true;
    }
}

bool fAddDadosEventoUnico(int tabela, TCvxReinf &componente, const rExportacao &linha)
{
    // A number other than 1000 or 2060 adds nothing and reports success, like the batch switch.
    switch (tabela) {
    case 1000:
        return TExportacaoTab1000().fAddDadosTab1000(componente, linha);
    case 2060:
        return TExportacaoTab2060().fAddDadosTab2060(componente, linha);
    default:
        return true;
    }
}

} // namespace FontesDadosEventos
