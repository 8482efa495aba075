#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfEvento.h"
#include "reinf/documents/TRetencoes.h"

// What the withholding events (R-4010, R-4020, R-4040, R-4080) share: a periodic
// identification, the contributor, the establishment and its natures of income with their
// payments. Each event writes what sits inside ideEstab around the natures (the
// beneficiary, the paying source or nothing). The family exists only from layout 2.1.2:
// an earlier layout is refused before anything is written.
class TevtRetencao : public TReinfEvento
{
public:
    explicit TevtRetencao(IReinfComponente &dono) : TReinfEvento(dono) {}

    TIdeEvento2 ideEvento;
    TideContri ideContri;
    TideEstabRet ideEstab;
    TidePgtoRetCollection idePgto;

protected:
    const TideContri &fIdeContriDoEvento() const override { return ideContri; }
    void GerarConteudo() final;
    // Inside ideEstab, after its inscription.
    virtual void GerarCorpoEstab() = 0;
};

// Raises ECvxReinfException when the component's layout is older than 2.1.2.
void pExigirLeiauteRetencoes(TVersaoReinf versao, TTipoEvento tipo);
