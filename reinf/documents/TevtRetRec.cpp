/*
 * Writes the R-4080 part inside ideEstab: an ideFont group with the paying source's CNPJ, then the
 * natures in the receipt form.
 */
#include "reinf/documents/TevtRetRec.h"

#include "reinf/documents/TGeradorRetencoes.h"

void TevtRetRec::GerarCorpoEstab()
{
    Gerador.wGrupo(QStringLiteral("ideFont"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("cnpjFont"), 14, 14, 1, ideFont.cnpjFont);
    TGeradorRetencoes::pGerarNaturezas(Gerador, idePgto, TGeradorRetencoes::TForma::Recebimento);
    Gerador.wGrupo(QStringLiteral("/ideFont"));
}
