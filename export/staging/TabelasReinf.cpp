/*
 * Describes the staging table of each event number: which optional key columns it carries and how
 * its table and column names are built from the number. Each function is an independent lookup
 * keyed by the event number as an int, while the list gives the known numbers as text.
 */
#include "export/staging/TabelasReinf.h"

QStringList getListaTabelasReinf()
{
    return {QStringLiteral("1000"), QStringLiteral("1070"), QStringLiteral("2010"), QStringLiteral("2020"),
            QStringLiteral("2030"), QStringLiteral("2040"), QStringLiteral("2050"), QStringLiteral("2060"),
            QStringLiteral("2070"), QStringLiteral("2098"), QStringLiteral("2099"), QStringLiteral("3010"),
            QStringLiteral("4010"), QStringLiteral("4020"), QStringLiteral("4040"), QStringLiteral("4080"),
            QStringLiteral("4099"), QStringLiteral("5001"), QStringLiteral("5011"), QStringLiteral("9000")};
}

// The test excludes numbers rather than listing them, so a number outside the known list, such as
// 1234, counts as having the counterpart column.
bool fContemAtributoCodigNaTabela(int tabela)
{
    // The table of 4040 keeps the column, always empty: its beneficiary is not identified.
    return tabela != 1000 && tabela != 1070 && tabela != 2060 && tabela != 2099 && tabela != 4040 && tabela != 4099;
}

bool fContemAtributoFiliaNaTabela(int tabela)
{
    return tabela == 2010 || tabela == 2020 || tabela == 4010 || tabela == 4020 || tabela == 4040 || tabela == 4080;
}

bool fContemAtributoProceNaTabela(int tabela) { return tabela == 1070; }

bool fContemAtributoReabeNaTabela(int tabela) { return tabela == 2099 || tabela == 4099; }

QString fNomeTabelaStaging(int tabela) { return QStringLiteral("TabRe%1").arg(tabela); }

QString fColunaStaging(const QString &radical, int tabela)
{
    return QStringLiteral("%1_%2").arg(radical).arg(tabela);
}
