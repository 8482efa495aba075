#pragma once

#include "reinf/documents/TRetencoes.h"

class TGerador;

// Writes the groups the withholding events share, so the four events write the
// establishment, the natures and their payments the same way.
class TGeradorRetencoes
{
public:
    // Which event's shape the payments take.
    enum class TForma { PessoaFisica, PessoaJuridica, NaoIdentificado, Recebimento };

    // Opens ideEstab with its inscription; the caller closes it.
    static void pAbrirEstab(TGerador &gerador, const TideEstabRet &estab);
    // The natures (idePgto, ideNat or ideRend) with their payments (infoPgto or infoRec),
    // each list warned once when it is longer than the layout allows.
    static void pGerarNaturezas(TGerador &gerador, const TidePgtoRetCollection &naturezas, TForma forma);
};
