#pragma once

#include <QString>
#include <QStringList>

// The key of an event in the receipt query (/consulta/reciboevento/...): which fields each
// kind of event is found by, in the order of its address. The contributor goes as its
// CNPJ root of 8 digits (a CNPJ of 14 is cut, unless InscricaoCompleta: the federal direct
// administration), establishments and counterparts as 14 characters, zeros on the left.
struct TChaveEventoReinf
{
    QString Evento;          // "R-2010" (or "R2010")
    QString TpInsc = QStringLiteral("1");
    QString NrInsc;
    bool InscricaoCompleta = false;
    QString PerApur;         // "AAAA-MM"
    QString DtApur;          // "AAAA-MM-DD" (R-3010)
    QString TpInscEstab;     // "1" CNPJ, "4" CNO (R-2010, R-2060, R-4010 ...)
    QString NrInscEstab;     // the establishment (the provider's in R-2020)
    QString CnpjPrestador;   // R-2010
    QString TpInscTomador;   // R-2020
    QString NrInscTomador;   // R-2020

    // The path after /consulta/reciboevento/ ("R2010/1/11222333/2018-05/1/…/…"). Raises
    // ECvxReinfException naming the field that is missing or malformed, or the event kind
    // the query does not know.
    [[nodiscard]] QString fCaminho() const;

    // The kinds of event the query answers ("R-1000", ...).
    static QStringList fEventosAceitos();
};
