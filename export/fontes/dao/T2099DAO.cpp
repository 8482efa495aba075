/*
 * Reads, from the staging tables of the seven periodic events, what the closing declares for the
 * company and period set by Obter. Obter stores the company, apuration code and period in members,
 * then asks fEnviado about each event table. Only when all seven answer no does it search for a
 * period to report: fCompSemMovto chains fUltimaCompetenciaComMovimento over the tables, and each
 * call looks only after the best period found so far. Every query filters on the company and on
 * the logged user's environment, and a table missing from the database counts as having no rows.
 */
#include "export/fontes/dao/T2099DAO.h"

#include "erp/Ambiente.h"
#include "export/comum/UtilitariosExportacao.h"

#include <QList>

#include <algorithm>
#include <array>

namespace {

// The seven periodic event tables, in the order fCompSemMovto scans them.
constexpr std::array<int, 7> TabelasPeriodicas{2010, 2020, 2030, 2040, 2050, 2060, 2070};

QString fTabela(int tabela)
{
    // fTabela(2010) gives "TabRe2010", and fColuna("Opera", 2010) gives "Opera_2010".
    return QStringLiteral("TabRe") + QString::number(tabela);
}

QString fColuna(const char *raiz, int tabela)
{
    return QLatin1String(raiz) + QLatin1Char('_') + QString::number(tabela);
}

// Latest first. An alteration or exclusion copies the operation date of the row it
// duplicates, and rows added on one day share it: among rows of one date the highest
// sequence is the latest, then the latest processing.
QString fOrdemMaisRecente(int tabela)
{
    return fColuna("Dtope", tabela) + QStringLiteral(" DESC, ") + fColuna("Seque", tabela) + QStringLiteral(" DESC, ")
           + fColuna("Dtpro", tabela) + QStringLiteral(" DESC");
}

int fAmbiente()
{
    // The user's environment as a number; text that is not a number reads as 0.
    return fAmbienteUsuario().trimmed().toInt();
}

int fMesAnterior(int competencia)
{
    // A month of 01 or lower rolls back to December of the previous year: 202401 gives (2024 - 1)
    // * 100 + 12 = 202312, while 202405 gives 202404.
    return competencia % 100 <= 1 ? (competencia / 100 - 1) * 100 + 12 : competencia - 1;
}

// One staged row, reduced to the period and operation the walk in fUltimaCompetenciaComMovimento
// needs.
struct TLinhaMovimento
{
    int Compe = 0;
    int Opera = 0;
};

} // namespace

bool T2099DAO::fExiste(int tabela) const
{
    return FBaseExportacaoDAO.fExisteTabelaNoBanco(fTabela(tabela));
}

TtpSimNao T2099DAO::fEnviado(int tabela) const
{
    // A missing table gives no instead of a failed read.
    if (!fExiste(tabela))
        return TtpSimNao::tpNao;
    // Only the single latest row with status 4 for the period counts, so a later row of another
    // operation overrides an earlier one.
    auto q = fLer(QStringLiteral("SELECT FIRST 1 ") + fColuna("Opera", tabela) + QStringLiteral(" FROM ") + fTabela(tabela)
                      + QStringLiteral(" WHERE ") + fColuna("Empre", tabela) + QStringLiteral(" = ? AND ")
                      + fColuna("Ambie", tabela) + QStringLiteral(" = ? AND ") + fColuna("Statu", tabela)
                      + QStringLiteral(" = 4 AND ") + fColuna("Compe", tabela) + QStringLiteral(" = ? ORDER BY ")
                      + fOrdemMaisRecente(tabela),
                  {FEmpre.toInt(), fAmbiente(), FCompe});
    if (!q->next())
        return TtpSimNao::tpNao;
    const int opera = q->value(0).toInt();
    // Only operation 0 or 1 on that latest row makes the event count as sent.
    return (opera == 0 || opera == 1) ? TtpSimNao::tpSim : TtpSimNao::tpNao;
}

int T2099DAO::fUltimaCompetenciaComMovimento(int tabela, int apos) const
{
    if (!fExiste(tabela))
        return 0;
    QString sql = QStringLiteral("SELECT ") + fColuna("Compe", tabela) + QStringLiteral(", ") + fColuna("Opera", tabela)
                  + QStringLiteral(" FROM ") + fTabela(tabela) + QStringLiteral(" WHERE ") + fColuna("Empre", tabela)
                  + QStringLiteral(" = ? AND ") + fColuna("Ambie", tabela) + QStringLiteral(" = ? AND ")
                  + fColuna("Statu", tabela) + QStringLiteral(" = 4");
    QVariantList valores{FEmpre.toInt(), fAmbiente()};
    // fCompSemMovto passes the largest period found so far, so this table only contributes a later
    // one.
    if (apos > 0) {
        sql += QStringLiteral(" AND ") + fColuna("Compe", tabela) + QStringLiteral(" > ?");
        valores.append(QString::number(apos));
    }
    sql += QStringLiteral(" ORDER BY ") + fOrdemMaisRecente(tabela);
    auto q = fLer(sql, valores);
    QList<TLinhaMovimento> linhas;
    while (q->next())
        linhas.append({q->value(0).toString().trimmed().toInt(), q->value(1).toInt()});
    if (linhas.isEmpty())
        return 0;

    // b only goes back in time, so the walk ends.
    int b = linhas.first().Compe;
    qsizetype atual = 0;
    for (;;) {
        const int opera = linhas[atual].Opera;
        if (opera == 0 || opera == 1)
            return b;
        b = fMesAnterior(b);
        if (b <= 0)
            return 0;
        atual = -1;
        // The first match is the latest row of that month, because the rows keep the latest-first
        // order of the query.
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            if (linhas[i].Compe == b) {
                atual = i;
                break;
            }
        }
        // A month with no row stops the walk with 0, even when earlier months have movement.
        if (atual < 0)
            return 0;
    }
}

QString T2099DAO::fCompSemMovto() const
{
    int a = 0;
    // Each call gets the current maximum as its lower bound, so a table adds a result only when it
    // has a later period.
    for (int tabela : TabelasPeriodicas)
        a = std::max(a, fUltimaCompetenciaComMovimento(tabela, a));
    // When no table has movement, the requested period itself is formatted.
    const QString periodo = a == 0 ? FCompe : QString::number(a);
    return UtilitariosExportacao::fCompeFormatada(periodo);
}

TinfoFech T2099DAO::Obter(const QString &empresa, const QString &apuracao, const QString &competencia)
{
    // The members must be set before the fEnviado calls, which read FEmpre and FCompe. FApura is
    // stored but is not read in this class.
    FEmpre = empresa;
    FApura = apuracao;
    FCompe = competencia;

    TinfoFech r;
    r.evtServTm = fEnviado(2010);
    r.evtServPr = fEnviado(2020);
    r.evtAssDespRec = fEnviado(2030);
    r.evtAssDespRep = fEnviado(2040);
    r.evtComProd = fEnviado(2050);
    r.evtCPRB = fEnviado(2060);
    r.evtPgtos = fEnviado(2070);
    const bool semMovimento = r.evtServTm == TtpSimNao::tpNao && r.evtServPr == TtpSimNao::tpNao
                              && r.evtAssDespRec == TtpSimNao::tpNao && r.evtAssDespRep == TtpSimNao::tpNao
                              && r.evtComProd == TtpSimNao::tpNao && r.evtCPRB == TtpSimNao::tpNao
                              && r.evtPgtos == TtpSimNao::tpNao;
    // The period is filled only when none of the seven events counts as sent; otherwise
    // compSemMovto keeps its default.
    if (semMovimento)
        r.compSemMovto = fCompSemMovto();
    return r;
}
