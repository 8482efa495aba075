/*
 * Builds the ERP records that the adding passes read, through the tests' own parameterized
 * statements. Each helper returns whether its insert succeeded, so callers can chain them with &&
 * and stop at the first failure. Invoices, guides, payments and receipts take their numbers from
 * function-local counters that keep growing for the life of the process. fLinhaExistente stages
 * rows dated on a day other than fHoje, and fAdicionadas keeps only rows whose DTOPE equals
 * fDtope, so rows staged beforehand are never counted as added.
 */
#pragma once

#include "erp/ErpBancoTeste.h"
#include "export/LinhasStagingTeste.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

// ERP records for the adding passes, written with the tests' own statements: head
// offices and establishments with or without their eSocial record, invoices of
// services taken and provided, guides and processes. The logged user "ANA" works on
// May 2024; rows are stamped with 15 December 2024.
class TTesteAdicionar : public TTesteErp
{
public:
    using TTesteErp::fParametro;
    // The fixed day handed to TBaseAddDadosExportacaoDAO. Expected identities of 1000 and 1070
    // carry the month of this day as their period.
    [[nodiscard]] static QDate fHoje() { return QDate(2024, 12, 15); }
    // Midnight of fHoje is the only value an added row's DTOPE is matched against in fAdicionadas
    // and in the column checks of the pass tests.
    [[nodiscard]] static QDateTime fDtope() { return QDateTime(fHoje(), QTime(0, 0)); }

    // esocial: "S", "N" or empty for a company without a TabGrEmp2 row.
    [[nodiscard]] static bool fMatriz(int codigo, const QString &esocial = QStringLiteral("S"))
    {
        // A head office is its own matrix: Estab 0 and Matri equal to its own code.
        return fCompanhia(codigo, 0, codigo, esocial);
    }
    [[nodiscard]] static bool fFilial(int codigo, int matriz, const QString &esocial = QStringLiteral("S"))
    {
        // An establishment has Estab 1 and points at its head office through Matri.
        return fCompanhia(codigo, 1, matriz, esocial);
    }
    [[nodiscard]] static bool fCompanhia(int codigo, int estab, int matriz, const QString &esocial)
    {
        // The TabGrEmpr row comes first; if it fails, no TabGrEmp2 insert is tried.
        if (!fExecutar(QStringLiteral("INSERT INTO TabGrEmpr (Codig_Empr, Razao_Empr, Estab_Empr, Matri_Empr)"
                                      " VALUES (?, ?, ?, ?)"),
                       {codigo, QStringLiteral("Empresa %1").arg(codigo), estab, matriz}))
            return false;
        // With an empty esocial the || short-circuits, leaving the company without a TabGrEmp2 row
        // and returning true.
        return esocial.isEmpty()
               || fExecutar(QStringLiteral("INSERT INTO TabGrEmp2 (Codig_Emp2, Esoci_Emp2) VALUES (?, ?)"),
                            {codigo, esocial});
    }
    // sitnf: NULL when empty.
    [[nodiscard]] static bool fTomado(int empresa, const QString &compe, int fornecedor, double inss,
                        const QString &sitnf = QString())
    {
        // Shared by every fTomado call in the process, so each invoice gets a new number, sent as
        // text: the first call writes "1".
        static int nota = 0;
        return fExecutar(QStringLiteral("INSERT INTO TabFiIs56 (Empre_Is56, Compe_Is56, Forne_Is56, Notaf_Is56,"
                                        " Vlnot_Is56, Inssr_Is56, Sitnf_Is56) VALUES (?, ?, ?, ?, 1000, ?, ?)"),
                         {empresa, compe, fornecedor, QString::number(++nota), inss,
                          sitnf.isEmpty() ? QVariant() : QVariant(sitnf)});
    }
    // cliente: NULL when 0.
    [[nodiscard]] static bool fPrestado(int empresa, const QString &compe, int cliente, double inss,
                          const QString &sitnf = QString())
    {
        static int nota = 0;
        // Separate counter from fTomado's; the number is bound as an int and the model is always
        // '01'.
        return fExecutar(QStringLiteral("INSERT INTO TabFiLiss (Empre_Liss, Compe_Liss, Model_Liss, Numer_Liss,"
                                        " Clien_Liss, Valor_Liss, Inssr_Liss, Sitnf_Liss)"
                                        " VALUES (?, ?, '01', ?, ?, 1000, ?, ?)"),
                         {empresa, compe, ++nota, cliente == 0 ? QVariant() : QVariant(cliente), inss,
                          sitnf.isEmpty() ? QVariant() : QVariant(sitnf)});
    }
    [[nodiscard]] static bool fGuia(int empresa, const QString &compe, int tipo, double base)
    {
        static int item = 0;
        // The guide counter fills Itens, so several guides of one company and period stay distinct
        // rows.
        return fExecutar(QStringLiteral("INSERT INTO TabFiGuia (Empre_Guia, Compe_Guia, Tipod_Guia, Itens_Guia,"
                                        " Bscal_Guia) VALUES (?, ?, ?, ?, ?)"),
                         {empresa, compe, tipo, ++item, base});
    }
    // A supplier of chart 1 with its CPF or CNPJ (Nocgc_Forn).
    [[nodiscard]] static bool fBeneficiario(int codigo, const QString &nocgc)
    {
        return fExecutar(QStringLiteral("INSERT INTO TabGrForn (Plano_Forn, Codig_Forn, Razao_Forn, Nocgc_Forn)"
                                        " VALUES (1, ?, ?, ?)"),
                         {codigo, QStringLiteral("Beneficiário %1").arg(codigo), nocgc});
    }
    // A payment to a supplier of chart 1 (no one named when 0); sitpg NULL when empty.
    [[nodiscard]] static bool fPagamento(int empresa, const QString &compe, int beneficiario,
                                         const QString &sitpg = QString())
    {
        static int numero = 0;
        // A null carrying the Int type, used for both Plano and Benef when no beneficiary is
        // named; otherwise Plano is 1.
        const QVariant nulo(QMetaType(QMetaType::Int));
        // Gross value, base and tax withheld are always 1000, 1000 and 15, so cases differ only by
        // company, period, beneficiary and situation.
        return fExecutar(QStringLiteral("INSERT INTO TabFiPgto (Empre_Pgto, Compe_Pgto, Numer_Pgto, Plano_Pgto,"
                                        " Benef_Pgto, Natre_Pgto, Vlbru_Pgto, Basir_Pgto, Vlrir_Pgto, Sitpg_Pgto)"
                                        " VALUES (?, ?, ?, ?, ?, '15014', 1000, 1000, 15, ?)"),
                         {empresa, compe, ++numero, beneficiario == 0 ? nulo : QVariant(1),
                          beneficiario == 0 ? nulo : QVariant(beneficiario),
                          sitpg.isEmpty() ? QVariant() : QVariant(sitpg)});
    }
    // A receipt with income tax withheld by a paying source of chart 1 (none when 0).
    [[nodiscard]] static bool fRecebimento(int empresa, const QString &compe, int fonte,
                                           const QString &sitrc = QString())
    {
        static int numero = 0;
        // Plano is always 1 here; only Fonte becomes a typed null when fonte is 0.
        return fExecutar(QStringLiteral("INSERT INTO TabFiRrec (Empre_Rrec, Compe_Rrec, Numer_Rrec, Plano_Rrec,"
                                        " Fonte_Rrec, Natre_Rrec, Vlbru_Rrec, Basir_Rrec, Vlrir_Rrec, Sitrc_Rrec)"
                                        " VALUES (?, ?, ?, 1, ?, '20001', 1000, 1000, 15, ?)"),
                         {empresa, compe, ++numero, fonte == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(fonte),
                          sitrc.isEmpty() ? QVariant() : QVariant(sitrc)});
    }
    [[nodiscard]] static bool fProcesso(int empresa, const QString &numero)
    {
        return fExecutar(QStringLiteral("INSERT INTO TabFpProc (Empre_Proc, Numer_Proc) VALUES (?, ?)"),
                         {empresa, numero});
    }
    // A staged row of another day with the given key, operation and sequence.
    [[nodiscard]] static bool fLinhaExistente(int tabela, int empresa, const QString &compe, int ambiente, int opera = 0, int seque = 0,
                        int filia = 0, int codig = 0, const QString &proce = QString(),
                        const QString &reabe = QStringLiteral("N"))
    {
        // The fixed day set below is not fHoje, so fAdicionadas never reports this row as one the
        // pass added.
        rExportacao l;
        l.Empre = empresa;
        l.Compe = compe;
        l.Dtope = QDateTime(QDate(2024, 1, 10), QTime(0, 0));
        l.Ambie = ambiente;
        l.Opera = opera;
        l.Seque = seque;
        l.Filia = filia;
        l.Codig = codig;
        l.Proce = proce;
        l.Reabe = reabe;
        // reabe defaults to "N"; the 2099 and 4099 cases pass "S" for a reopening row.
        return LinhasStagingTeste::fInserir(tabela, l);
    }
    [[nodiscard]] static bool fAmbienteDoUsuario(const QString &ambiente)
    {
        // The environment recorded for the logged user; the dispatch test shows the pass stamping
        // it into AMBIE instead of the default 2.
        return fExecutar(QStringLiteral("INSERT INTO TabReUser (Descr_User, Impre_User) VALUES ('ANA', ?)"),
                         {ambiente});
    }

    // The identities of the rows stamped today, in order: the identity columns of the
    // table joined by "/" (EMPRE, FILIA, CODIG, PROCE, COMPE, REABE, AMBIE as present).
    [[nodiscard]] static QStringList fAdicionadas(int tabela)
    {
        QStringList ids;
        // Rows come ordered by Empre, and only those stamped with fDtope are kept.
        for (const QVariantMap &l : LinhasStagingTeste::fLinhas(tabela, QStringLiteral("Empre")))
            if (l.value(QStringLiteral("DTOPE")).toDateTime() == fDtope())
                ids << fIdentidade(tabela, l);
        // Sorting makes the comparison with the lists built by L independent of the order the
        // database returns rows.
        ids.sort();
        return ids;
    }
    [[nodiscard]] static QString fIdentidade(int tabela, const QVariantMap &l)
    {
        const LinhasStagingTeste::TOpcionais o = LinhasStagingTeste::fOpcionais(tabela);
        // EMPRE always leads and COMPE and AMBIE always follow the optional columns. A 2010 row of
        // company 1, establishment 7, provider 50, period 202405 and environment 2 gives
        // "1/7/50/202405/2".
        QStringList partes{l.value(QStringLiteral("EMPRE")).toString()};
        if (o.filia)
            partes << l.value(QStringLiteral("FILIA")).toString();
        if (o.codig)
            partes << l.value(QStringLiteral("CODIG")).toString();
        if (o.proce)
            partes << l.value(QStringLiteral("PROCE")).toString();
        partes << l.value(QStringLiteral("COMPE")).toString();
        if (o.reabe)
            partes << l.value(QStringLiteral("REABE")).toString();
        partes << l.value(QStringLiteral("AMBIE")).toString();
        return partes.join(QLatin1Char('/'));
    }
};
