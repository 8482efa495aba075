/*
 * Shared fillers for the event data sources: reads companies through T1000DAO, caches them per
 * batch, and fills the identification and contributor groups every event carries.
 */
#include "export/fontes/TPreenchimentoComum.h"

#include "erp/T1000DAO.h"
#include "export/comum/UtilitariosExportacao.h"

using namespace UtilitariosExportacao;

std::unique_ptr<TTabGrEmpr> TPreenchimentoComum::fEmpresa(int empresa)
{
    return T1000DAO().Obter(empresa);
}

const TTabGrEmpr &TEmpresasDoLote::fEmpresa(int empresa)
{
    // operator[] creates an empty slot the first time a code is looked up. The slot is filled
    // once, and later rows of the batch get the same object, whose address stays valid while the
    // cache lives.
    std::unique_ptr<TTabGrEmpr> &lida = FLidas[empresa];
    if (!lida)
        lida = TPreenchimentoComum::fEmpresa(empresa);
    return *lida;
}

void TPreenchimentoComum::pIdeEvento(TIdeEvento &ide, const rExportacao &linha)
{
    ide.TpAmb = GetTpAmb(linha.Ambie);
    ide.ProcEmi = GetProcEmi();
    ide.VerProc = GetVerProc();
}

void TPreenchimentoComum::pIdeEventoPeriodico(TIdeEvento2 &ide, const rExportacao &linha, const QString &competencia)
{
    pIdeEvento(ide, linha);
    ide.indRetif = TIndRetificacao::trOriginal;
    ide.perApur = fCompeFormatada(competencia);
}

void TPreenchimentoComum::pIdeContri(TideContri &ide, const TTabGrEmpr &empresa)
{
    // Only an empty CNPJ falls back to the CPF; a CNPJ of blanks counts as filled.
    if (!empresa.NOCGC_EMPR.isEmpty()) {
        ide.TpInsc = TtpInsc::tiCNPJ;
        ide.NrInsc = empresa.NOCGC_EMPR;
    } else {
        ide.TpInsc = TtpInsc::tiCPF;
        ide.NrInsc = empresa.NOCPF_EMPR;
    }
}

void TPreenchimentoComum::pIdeContriCNPJ(TideContri &ide, const TTabGrEmpr &empresa)
{
    ide.TpInsc = TtpInsc::tiCNPJ;
    ide.NrInsc = empresa.NOCGC_EMPR;
}
