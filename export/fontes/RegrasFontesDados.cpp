#include "export/fontes/RegrasFontesDados.h"

#include "common/RotinasTexto.h"
#include "export/fontes/TPreenchimentoComum.h"

#include <atomic>

namespace RegrasFontesDados {

int fProximoSequencial()
{
    // Unsigned, so the count wraps without ever giving a value outside 1..99999.
    static std::atomic<unsigned> ultimo{0};
    return int(ultimo.fetch_add(1) % 99999U) + 1;
}

void pPreencherIdeEvento(TIdeEvento &ideEvento, const rExportacao &linha)
{
    TPreenchimentoComum::pIdeEvento(ideEvento, linha);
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
