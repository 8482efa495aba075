#pragma once

#include "erp/TErpDAO.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// The lists of the lookup window: users ("TABREUSER") and companies ("TABGREMPR")
// whose name holds the search text, compared in upper case. The search text reaches
// the statement only as a bound parameter, so "o'brien" is searched as typed.
//
//   "TABREUSER": Descr_User, Logon_User of TabReUser, ordered by name.
//   "TABGREMPR": Codig_Empr, Razao_Empr, Nocgc_Empr of the companies the logged user's
//                company filter lets through (only those obliged to the eSocial when
//                fSomenteObrigadas holds), ordered by code.
class TConsultaCadastroDAO : public TErpDAO
{
public:
    [[nodiscard]] static bool fTabelaSuportada(const QString &tabela);
    // Runs the list of the table word into the data set, left before its first row.
    // False for a word that is not supported, or when the read fails (the user is told).
    [[nodiscard]] bool Abrir(const QString &tabela, const QString &pesquisa, QSqlQuery &dataSet) const;
    // The rows of that list, each with its fields in the order above; empty when the
    // word is not supported or the read failed (the user is told).
    [[nodiscard]] QList<QVariantList> fListar(const QString &tabela, const QString &pesquisa) const;
};
