#include "export/fontes/RegrasFontesDados.h"

#include "common/RotinasTexto.h"
#include "export/controller/UtilitariosExportacao.h"

#include <atomic>

namespace RegrasFontesDados {

int fProximoSequencial()
{
    static std::atomic<int> ultimo{0};
    return ultimo.fetch_add(1) % 99999 + 1;
}

void pPreencherIdeEvento(TIdeEvento &ideEvento, const rExportacao &linha)
{
    ideEvento.TpAmb = UtilitariosExportacao::GetTpAmb(linha.Ambie);
    ideEvento.ProcEmi = UtilitariosExportacao::GetProcEmi();
    ideEvento.VerProc = UtilitariosExportacao::GetVerProc();
}

void pPreencherIdeContri(TInscricao &ideContri, const TTabGrEmpr &empresa)
{
    const QString cnpj = empresa.NOCGC_EMPR;
    if (fPreenchido(cnpj)) {
        ideContri.TpInsc = TtpInsc::tiCNPJ;
        ideContri.NrInsc = cnpj;
    } else {
        ideContri.TpInsc = TtpInsc::tiCPF;
        ideContri.NrInsc = empresa.NOCPF_EMPR;
    }
}

} // namespace RegrasFontesDados
