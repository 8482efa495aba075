/*
 * Writes the R-4010 part inside ideEstab: an ideBenef group with the CPF, the name only when the
 * CPF is blank, and the natures in the individual form.
 */
#include "reinf/documents/TevtRetPF.h"

#include "reinf/documents/TGeradorRetencoes.h"

void TevtRetPF::GerarCorpoEstab()
{
    Gerador.wGrupo(QStringLiteral("ideBenef"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("cpfBenef"), 11, 11, 0, ideBenef.cpfBenef);
    if (ideBenef.cpfBenef.trimmed().isEmpty())
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("nmBenef"), 1, 70, 1, ideBenef.nmBenef);
    TGeradorRetencoes::pGerarNaturezas(Gerador, idePgto, TGeradorRetencoes::TForma::PessoaFisica);
    Gerador.wGrupo(QStringLiteral("/ideBenef"));
}
