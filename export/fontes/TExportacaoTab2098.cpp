/*
 * Appends one R-2098 reopening per staged row, in row order, each with its own sequential and the
 * row's own period as perApur. TEmpresasDoLote reads each company once per batch, and that company
 * supplies the contributor.
 */
#include "export/fontes/TExportacaoTab2098.h"

#include "export/fontes/RegrasFontesDados.h"
#include "export/fontes/TPreenchimentoComum.h"
#include "reinf/transmission/TCvxReinf.h"

bool TExportacaoTab2098::fAddDadosTab2098(TCvxReinf &componente, const TArrExportacao &linhas) const
{
    TEmpresasDoLote empresas;
    for (const rExportacao &linha : linhas) {
        const TTabGrEmpr *empresa = &empresas.fEmpresa(linha.Empre);
        TevtReabreEvPer &evento = componente.Eventos().ReinfEventos.R2098.Add().evtReabreEvPer();
        evento.Sequencial = RegrasFontesDados::fProximoSequencial();
        TPreenchimentoComum::pIdeEventoPeriodico(evento.ideEvento, linha, linha.Compe);
        TPreenchimentoComum::pIdeContri(evento.ideContri, *empresa);
    }
    return true;
}
