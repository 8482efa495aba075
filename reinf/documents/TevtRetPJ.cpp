/*
 * Writes the R-4020 part inside ideEstab: an ideBenef group with the CNPJ, a name fallback, the
 * immunity flag and the natures in the legal-entity form.
 */
#include "reinf/documents/TevtRetPJ.h"

#include "reinf/documents/TGeradorRetencoes.h"

void TevtRetPJ::GerarCorpoEstab()
{
    Gerador.wGrupo(QStringLiteral("ideBenef"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("cnpjBenef"), 14, 14, 0, ideBenef.cnpjBenef);
    // The test is on the trimmed value, so a CNPJ of only spaces also brings the name.
    if (ideBenef.cnpjBenef.trimmed().isEmpty())
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("nmBenef"), 1, 70, 1, ideBenef.nmBenef);
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("isenImun"), 1, 1, 0, ideBenef.isenImun);
    TGeradorRetencoes::pGerarNaturezas(Gerador, idePgto, TGeradorRetencoes::TForma::PessoaJuridica);
    Gerador.wGrupo(QStringLiteral("/ideBenef"));
}
