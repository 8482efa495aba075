#pragma once

// The yardstick of the send benchmarks: events built and signed alone, on a component
// set up by AssinaturaTeste::pConfigurarSoAssinar.

#include "reinf/documents/TevtServTom.h"
#include "reinf/transmission/TCvxReinf.h"
#include "support/AssinaturaTeste.h"

namespace AssinaturaBench {


// A new R-2010 of period 2024-05, restricted production, of the contributor `cnpj`;
// the caller fills its establishment and provider.
inline TevtServTom &fNovoR2010(TReinfEventos &eventos, int sequencial, const QString &cnpj)
{
    TevtServTom &e = eventos.R2010.Add().evtServTom();
    e.Sequencial = sequencial;
    e.ideEvento.TpAmb = TtpAmb::taProducaoRestritaDadosReais;
    e.ideEvento.ProcEmi = TprocEmi::peAplicEmpregador;
    e.ideEvento.VerProc = QStringLiteral("1.0");
    e.ideEvento.perApur = QStringLiteral("2024-05");
    e.ideContri.TpInsc = TtpInsc::tiCNPJ;
    e.ideContri.NrInsc = cnpj;
    return e;
}

} // namespace AssinaturaBench
