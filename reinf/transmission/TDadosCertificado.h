#pragma once

#include "reinf/transmission/TSSLTipos.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What the system reads of a certificate: when it is loaded, and for every entry of
// the store list.
struct TDadosCertificado
{
    QString NumeroSerie;    // upper-case hexadecimal, most significant byte first
    QString ThumbPrint;     // SHA-1 of the DER form, upper-case hexadecimal
    QString SubjectName;    // distinguished names as text ("CN=..., OU=..., O=..., C=...")
    QString IssuerName;
    QString RazaoSocial;
    QString CNPJ;           // CNPJ or CPF digits; empty when none is found
    QString Certificadora;
    QDateTime DataInicio;   // start of validity, local time
    QDateTime DataVenc;     // end of validity, local time
    TSSLTipoCertificado Tipo = TSSLTipoCertificado::tpcDesconhecido;
    QString DER64base;      // DER form, Base64 without line breaks
};

using TListaCertificados = QList<TDadosCertificado>;
