#pragma once

#include <QString>
#include <QStringList>

// The event numbers known to the system, in order ("1000" ... "9000").
QStringList getListaTabelasReinf();

// Optional key columns of the staging table of an event number.
[[nodiscard]] bool fContemAtributoCodigNaTabela(int tabela); // counterpart: every table but 1000, 1070, 2060, 2099, 4040, 4099
[[nodiscard]] bool fContemAtributoFiliaNaTabela(int tabela); // establishment: 2010, 2020, 4010, 4020, 4040, 4080
[[nodiscard]] bool fContemAtributoProceNaTabela(int tabela); // process number: 1070
[[nodiscard]] bool fContemAtributoReabeNaTabela(int tabela); // reopening flag: 2099, 4099

// Table and column names built from the event number: "TabRe2010", "Empre_2010".
QString fNomeTabelaStaging(int tabela);
QString fColunaStaging(const QString &radical, int tabela);
