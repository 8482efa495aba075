/*
 * Adds staged rows for the withholding events 4010, 4020, 4040 and 4080 and their closing 4099
 * from the ERP's payments and receipts of the period. fOperacao maps a pass name to its member.
 * Each pass first checks fAplicavel. It then builds one SELECT on fSqlGrupos that pairs each head
 * office with its group's establishments, keeps valid documents of the period and drops identities
 * already staged in the environment. fPassoUnico reads that statement and inserts the values that
 * a per-row lambda returns. 4010, 4020 and 4080 share fPorParceiro; 4040 and 4099 build their own
 * statements.
 */
#include "export/adicionar/TAddDadosRetencoesDAO.h"

#include "export/componente/ConfiguracoesExportacao.h"
#include "export/staging/TBaseExportacaoDAO.h"

#include <QDateTime>
#include <QSqlQuery>

#include <array>
#include <utility>

namespace {

const QString TabelaPagamentos = QStringLiteral("TabFiPgto");
const QString TabelaRecebimentos = QStringLiteral("TabFiRrec");

// A document the ERP has not cancelled: its status is empty or not one of '3' to '6'.
[[nodiscard]] QString fValido(const QString &coluna)
{
    // The IS NULL branch keeps documents without a status, which NOT IN alone would drop because a
    // comparison with NULL is unknown. fValido("A.Sitpg_Pgto") gives " AND (A.Sitpg_Pgto IS NULL
    // OR A.Sitpg_Pgto NOT IN ('3', '4', '5', '6'))".
    return QStringLiteral(" AND (") + coluna + QStringLiteral(" IS NULL OR ") + coluna
           + QStringLiteral(" NOT IN ('3', '4', '5', '6'))");
}

// The establishment's eSocial record: a company without one is left out in any case.
const QString JuncaoEstabelecimento = QStringLiteral(" INNER JOIN TabGrEmp2 F ON A.%1 = F.Codig_Emp2");

} // namespace

TAddDadosRetencoesDAO::TAddDadosRetencoesDAO(IProgresso &progresso, QDate hoje)
    : TAddDadosExportacaoTabEventosDAO(progresso, hoje)
{
}

TAddDadosRetencoesDAO::TPassoRetencao TAddDadosRetencoesDAO::fOperacao(const QString &nome)
{
    using T = TAddDadosRetencoesDAO;
    // A linear search over five names with an exact, case-sensitive match; pAddDadoTab tries this
    // table after the general passes.
    static const std::array<std::pair<QString, TPassoRetencao>, 5> passos{{
        {QStringLiteral("pR4010"), &T::pR4010},
        {QStringLiteral("pR4020"), &T::pR4020},
        {QStringLiteral("pR4040"), &T::pR4040},
        {QStringLiteral("pR4080"), &T::pR4080},
        {QStringLiteral("pR4099"), &T::pR4099},
    }};
    for (const auto &[n, passo] : passos)
        if (n == nome)
            return passo;
    return nullptr;
}

// Both checks run on every call, so pR4099 repeats them once per ERP table.
bool TAddDadosRetencoesDAO::fAplicavel(const QString &tabelaErp) const
{
    // The ERP keeps these tables only since it records the withholding at source; a
    // database without them has nothing of these events to add.
    return fLeiauteAssincronoConfigurado() && TBaseExportacaoDAO().fExisteTabelaNoBanco(tabelaErp);
}

// Column names are the stem plus `sufixo`: with "Pgto" and "Benef_", c gives "A.Benef_Pgto".
// `juncao` and `condicao` are appended as they stand, so each must begin with a space (" INNER
// JOIN", " AND").
int TAddDadosRetencoesDAO::fPorParceiro(int tabela, const QString &tabelaErp, const QString &sufixo,
                                        const QString &parceiro, const QString &situacao, const QString &juncao,
                                        const QString &condicao)
{
    if (!fAplicavel(tabelaErp))
        return 0;
    // Every row of the pass gets the same stamp: midnight of m_hoje.
    const QDateTime dtope(m_hoje, QTime(0, 0));
    const QString n = QString::number(tabela);
    const auto c = [&](const QString &radical) -> QString { return QStringLiteral("A.") + radical + sufixo; };
    // Table and column names come from this class only; the period and the environment are bound.
    const QString sql =
        QStringLiteral("SELECT DISTINCT H.Codig_Empr, ") + c(QStringLiteral("Empre_")) + QStringLiteral(", ")
        + c(parceiro) + QStringLiteral(", ") + c(QStringLiteral("Compe_"))
        + fSqlGrupos(QStringLiteral(" INNER JOIN ") + tabelaErp + QStringLiteral(" A ON ") + c(QStringLiteral("Empre_"))
                     + QStringLiteral(" = E.Codig_Empr") + JuncaoEstabelecimento.arg(QStringLiteral("Empre_") + sufixo)
                     + juncao)
        + QStringLiteral(" AND ") + c(QStringLiteral("Compe_")) + QStringLiteral(" = ?") + fValido(c(situacao))
        + QStringLiteral(" AND ") + c(parceiro) + QStringLiteral(" IS NOT NULL") + condicao
        + (m_somenteObrigadas ? QStringLiteral(" AND F.Esoci_Emp2 = 'S'") : QString())
        + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TabRe") + n + QStringLiteral(" R WHERE R.Empre_") + n
        + QStringLiteral(" = H.Codig_Empr AND R.Filia_") + n + QStringLiteral(" = ") + c(QStringLiteral("Empre_"))
        + QStringLiteral(" AND R.Codig_") + n + QStringLiteral(" = ") + c(parceiro) + QStringLiteral(" AND R.Compe_")
        + n + QStringLiteral(" = ") + c(QStringLiteral("Compe_")) + QStringLiteral(" AND R.Ambie_") + n
        + QStringLiteral(" = ?)");
    // The two bound values follow the order of the ? marks: the period in the document filter,
    // then the environment in NOT EXISTS. DISTINCT leaves one candidate per head office,
    // establishment, partner and period, even when that identity has many documents. The lambda
    // maps the SELECT columns 0 to 3 onto EMPRE, FILIA, CODIG and COMPE. It then adds the stamp,
    // operation 0, the environment and sequence 0 for fColunas' trailing columns.
    return fPassoUnico(sql, {m_competencia, m_ambiente}, tabela,
                       fColunas(tabela, {QStringLiteral("EMPRE"), QStringLiteral("FILIA"), QStringLiteral("CODIG"),
                                         QStringLiteral("COMPE")}),
                       [&](const QSqlQuery &q) -> QVariantList {
                           return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(),
                                   dtope, 0, m_ambiente, 0};
                       });
}

int TAddDadosRetencoesDAO::pR4010()
{
    // INNER JOIN needs the supplier record; a trimmed Nocgc_Forn of 11 characters marks an
    // individual.
    return fPorParceiro(4010, TabelaPagamentos, QStringLiteral("Pgto"), QStringLiteral("Benef_"),
                        QStringLiteral("Sitpg_"),
                        QStringLiteral(" INNER JOIN TabGrForn G ON G.Plano_Forn = A.Plano_Pgto"
                                       " AND G.Codig_Forn = A.Benef_Pgto"),
                        QStringLiteral(" AND CHAR_LENGTH(TRIM(G.Nocgc_Forn)) = 11"));
}

int TAddDadosRetencoesDAO::pR4020()
{
    // LEFT JOIN keeps beneficiaries with no supplier record. A NULL Nocgc_Forn fails the 4010
    // length test and meets this one, so the two conditions split every Nocgc_Forn value between
    // 4010 and 4020.
    return fPorParceiro(4020, TabelaPagamentos, QStringLiteral("Pgto"), QStringLiteral("Benef_"),
                        QStringLiteral("Sitpg_"),
                        QStringLiteral(" LEFT JOIN TabGrForn G ON G.Plano_Forn = A.Plano_Pgto"
                                       " AND G.Codig_Forn = A.Benef_Pgto"),
                        QStringLiteral(" AND (G.Nocgc_Forn IS NULL OR CHAR_LENGTH(TRIM(G.Nocgc_Forn)) <> 11)"));
}

int TAddDadosRetencoesDAO::pR4080()
{
    // A receipt without its paying source has no identity to be staged under.
    return fPorParceiro(4080, TabelaRecebimentos, QStringLiteral("Rrec"), QStringLiteral("Fonte_"),
                        QStringLiteral("Sitrc_"), QString(), QString());
}

int TAddDadosRetencoesDAO::pR4040()
{
    // Without a partner column the identity is head office, establishment and period, so NOT
    // EXISTS matches on those and the environment only.
    if (!fAplicavel(TabelaPagamentos))
        return 0;
    const QDateTime dtope(m_hoje, QTime(0, 0));
    const QString sql =
        QStringLiteral("SELECT DISTINCT H.Codig_Empr, A.Empre_Pgto, A.Compe_Pgto")
        + fSqlGrupos(QStringLiteral(" INNER JOIN TabFiPgto A ON A.Empre_Pgto = E.Codig_Empr")
                     + JuncaoEstabelecimento.arg(QStringLiteral("Empre_Pgto")))
        + QStringLiteral(" AND A.Compe_Pgto = ?") + fValido(QStringLiteral("A.Sitpg_Pgto"))
        + QStringLiteral(" AND A.Benef_Pgto IS NULL")
        + (m_somenteObrigadas ? QStringLiteral(" AND F.Esoci_Emp2 = 'S'") : QString())
        + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TabRe4040 R WHERE R.Empre_4040 = H.Codig_Empr"
                         " AND R.Filia_4040 = A.Empre_Pgto AND R.Compe_4040 = A.Compe_Pgto AND R.Ambie_4040 = ?)");
    // The bound values are the period, then the environment; the lambda fills three identity
    // columns before the stamp, operation, environment and sequence.
    return fPassoUnico(sql, {m_competencia, m_ambiente}, 4040,
                       fColunas(4040, {QStringLiteral("EMPRE"), QStringLiteral("FILIA"), QStringLiteral("COMPE")}),
                       [&](const QSqlQuery &q) -> QVariantList {
                           return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), dtope, 0,
                                   m_ambiente, 0};
                       });
}

int TAddDadosRetencoesDAO::pR4099()
{
    const bool pagamentos = fAplicavel(TabelaPagamentos);
    const bool recebimentos = fAplicavel(TabelaRecebimentos);
    // Returning here also avoids an empty movimento, which would produce " AND ()".
    if (!pagamentos && !recebimentos)
        return 0;
    const QDateTime dtope(m_hoje, QTime(0, 0));
    // A head office is closed when a company of its group (with its eSocial record, as
    // the events' passes ask) has a valid payment or receipt in the period.
    QStringList movimento;
    QVariantList parametros;
    // Each available table adds one EXISTS clause with its own period marker, so parametros grows
    // in step with the clauses.
    if (pagamentos) {
        movimento << QStringLiteral("EXISTS (SELECT 1 FROM TabFiPgto A WHERE A.Empre_Pgto = E.Codig_Empr"
                                    " AND A.Compe_Pgto = ?")
                         + fValido(QStringLiteral("A.Sitpg_Pgto")) + QLatin1Char(')');
        parametros << m_competencia;
    }
    if (recebimentos) {
        movimento << QStringLiteral("EXISTS (SELECT 1 FROM TabFiRrec A WHERE A.Empre_Rrec = E.Codig_Empr"
                                    " AND A.Compe_Rrec = ? AND A.Fonte_Rrec IS NOT NULL")
                         + fValido(QStringLiteral("A.Sitrc_Rrec")) + QLatin1Char(')');
        parametros << m_competencia;
    }
    // The last two values feed the NOT EXISTS. Both tables present give [period, period, period,
    // environment]; only payments gives [period, period, environment].
    parametros << m_competencia << m_ambiente;
    const QString sql =
        QStringLiteral("SELECT DISTINCT H.Codig_Empr")
        + fSqlGrupos(QStringLiteral(" INNER JOIN TabGrEmp2 F ON E.Codig_Empr = F.Codig_Emp2"))
        + (m_somenteObrigadas ? QStringLiteral(" AND F.Esoci_Emp2 = 'S'") : QString()) + QStringLiteral(" AND (")
        + movimento.join(QStringLiteral(" OR "))
        + QStringLiteral(") AND NOT EXISTS (SELECT 1 FROM TabRe4099 R WHERE R.Empre_4099 = H.Codig_Empr"
                         " AND R.Compe_4099 = ? AND R.Ambie_4099 = ?)");
    return fPassoUnico(sql, parametros, 4099,
                       fColunas(4099, {QStringLiteral("EMPRE"), QStringLiteral("COMPE"), QStringLiteral("REABE")}),
                       [&](const QSqlQuery &q) -> QVariantList {
                           // The period comes from m_competencia, not from the row, since only the
                           // head office is selected; REABE gets "N" on each added row.
                           return {q.value(0).toInt(), m_competencia, QStringLiteral("N"), dtope, 0, m_ambiente, 0};
                       });
}
