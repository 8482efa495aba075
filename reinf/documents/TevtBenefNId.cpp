/*
 * Writes the R-4040 establishment body through the shared withholdings generator, in its
 * not-identified form.
 */
#include "reinf/documents/TevtBenefNId.h"

#include "reinf/documents/TGeradorRetencoes.h"

void TevtBenefNId::GerarCorpoEstab()
{
    TGeradorRetencoes::pGerarNaturezas(Gerador, idePgto, TGeradorRetencoes::TForma::NaoIdentificado);
}
