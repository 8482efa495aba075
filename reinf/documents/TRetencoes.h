#pragma once

#include "reinf/documents/TColecao.h"
#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/ConversaoReinf.h"

#include <QDate>
#include <QString>

// The groups the withholding events (R-4010, R-4020, R-4040, R-4080) share: the
// establishment, and per nature of income its payments, one per taxable-event date. Each
// event writes the fields its layout has (TGeradorRetencoes): the gross is vlrRendBruto
// in R-4010, vlrBruto in R-4020 and R-4080, vlrLiq in R-4040; the income tax base is
// vlrRendTrib in R-4010 and vlrBaseIR elsewhere. Amounts of zero in optional fields are
// left out, as the layout wants a given base greater than zero.

// A payment (or receipt) of one taxable-event date.
class TinfoPgtoRetCollectionItem
{
public:
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TinfoPgtoRetCollectionItem", {}};
        return d;
    }

    QDate dtFG;
    double vlrBruto = 0.0;
    double vlrBaseIR = 0.0;
    double vlrIR = 0.0;
    // The social contributions withheld on payments to legal entities (R-4020 only).
    double vlrBaseAgreg = 0.0;
    double vlrAgreg = 0.0;
    double vlrBaseCSLL = 0.0;
    double vlrCSLL = 0.0;
    double vlrBaseCofins = 0.0;
    double vlrCofins = 0.0;
    double vlrBasePP = 0.0;
    double vlrPP = 0.0;
    // "S" decided by a court, "N" or empty (R-4010, R-4020).
    QString indJud;
    // Date of the book entry of interest on equity of unidentified beneficiaries.
    QDate dtEscrCont;
    // Observation (R-4010, R-4020, R-4080); the description R-4040 requires.
    QString observ;
};
using TinfoPgtoRetCollection = TColecao<TinfoPgtoRetCollectionItem>;

// A nature of income (Tabela 01) with its payments.
class TidePgtoRetCollectionItem
{
public:
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TidePgtoRetCollectionItem", {
            DescricaoClasse::fLista("infoPgto", "TinfoPgtoRetCollection")}};
        return d;
    }

    QString natRend;
    QString observ;
    TinfoPgtoRetCollection infoPgto;
};
using TidePgtoRetCollection = TColecao<TidePgtoRetCollectionItem>;

// The establishment that paid (or received).
class TideEstabRet
{
public:
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TideEstabRet", {
            DescricaoClasse::fEnumerado<&TideEstabRet::tpInscEstab>("tpInscEstab")}};
        return d;
    }

    TtpInsc tpInscEstab = TtpInsc::tiCNPJ;
    QString nrInscEstab;
};
