#pragma once

#include "reinf/regras/TConferenciaRegras.h"

// The rules of each event that can be checked from the event itself and the code
// tables; `evento` is the event element (evtInfoContri...), `versao` the layout
// ("1_03_02", "2_01_02"). The rules that need the tax authority's records stay with
// the service.
namespace RegrasEventos {

void pR1000(TConferencia &c, const TNoXml &evento, const QString &versao);
void pR1070(TConferencia &c, const TNoXml &evento, const QString &versao);
void pR2010(TConferencia &c, const TNoXml &evento, const QString &versao);
void pR2020(TConferencia &c, const TNoXml &evento, const QString &versao);
void pR2060(TConferencia &c, const TNoXml &evento, const QString &versao);
void pR2098(TConferencia &c, const TNoXml &evento, const QString &versao);
void pR2099(TConferencia &c, const TNoXml &evento, const QString &versao);
void pR9000(TConferencia &c, const TNoXml &evento, const QString &versao);
// The withholdings family (layout 2.1.2 only).
void pR4010(TConferencia &c, const TNoXml &evento, const QString &versao);
void pR4020(TConferencia &c, const TNoXml &evento, const QString &versao);
void pR4040(TConferencia &c, const TNoXml &evento, const QString &versao);
void pR4080(TConferencia &c, const TNoXml &evento, const QString &versao);
void pR4099(TConferencia &c, const TNoXml &evento, const QString &versao);

} // namespace RegrasEventos

// What R-2010 and R-2020 share: the totals of the invoices, the invoices and their
// service types, the processes of withholdings not made.
namespace RegrasServicos {

// `totais` is idePrestServ (R-2010) or ideTomador (R-2020); `indCPRB` "1" lowers the
// withholding to 3.5%; `periodo` is perApur when valid.
void pTotaisENotas(TConferencia &c, const TNoXml &totais, std::optional<int> periodo);

} // namespace RegrasServicos
