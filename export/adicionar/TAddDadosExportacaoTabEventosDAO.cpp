/*
 * Stages the events the user may export, one pass per event: R-1000, R-1070, R-2010, R-2020,
 * R-2060 and R-2099. Each pass runs one candidate query inside a transaction and maps every result
 * row to values. It inserts those values through TInsercaoAdicao, skipping companies the user has
 * no rights to and rows already present. Every row ends with the same four common values, so
 * fColunas builds each column list. fOperacao turns a pass name into a member pointer, and each
 * pass returns the number of rows actually inserted; read failures throw EAdicaoDados, while
 * insert failures show a warning and stop the pass.
 */
#include "export/adicionar/TAddDadosExportacaoTabEventosDAO.h"

#include "common/IProgresso.h"
#include "common/Mensagens.h"
#include "data/login_state.h"
#include "erp/DireitosEmpresas.h"
#include "erp/Ambiente.h"
#include "export/adicionar/EAdicaoDados.h"
#include "export/adicionar/TInsercaoAdicao.h"
#include "export/staging/TabelasReinf.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

#include <array>
#include <utility>

namespace {

const QString MensagemConsulta = QStringLiteral("Não foi possível consultar o dado !");

// The columns every added row ends with, and their values.
[[nodiscard]] QStringList fColunasComuns(int tabela)
{
    // The order DTOPE, OPERA, AMBIE, SEQUE must match the tail of every pass's values: the
    // operation date, 0, the environment, 0.
    return {fColunaStaging(QStringLiteral("DTOPE"), tabela), fColunaStaging(QStringLiteral("OPERA"), tabela),
            fColunaStaging(QStringLiteral("AMBIE"), tabela), fColunaStaging(QStringLiteral("SEQUE"), tabela)};
}

// The query is prepared inside a transaction, and any failure here throws instead of returning.
[[nodiscard]] std::unique_ptr<QSqlQuery> fPreparar(const QString &sql)
{
    // Without a transaction (no connection) nothing can be read: the pass ends here.
    if (!TDm::instance().pIniciarTransacao())
        throw EAdicaoDados(MensagemConsulta);
    auto query = std::make_unique<QSqlQuery>(TDm::instance().IdbCorvex());
    // Forward-only is enough because the rows are read once, in order, through next().
    query->setForwardOnly(true);
    if (!query->prepare(sql))
        throw EAdicaoDados(MensagemConsulta + QLatin1Char('\n') + query->lastError().text());
    return query;
}

// Parameters bind by position, so the list must follow the order of the question marks in the
// statement.
[[nodiscard]] bool fExecutar(QSqlQuery &query, const QVariantList &parametros)
{
    for (qsizetype i = 0; i < parametros.size(); ++i)
        query.bindValue(int(i), parametros.at(i));
    return TDm::fExecutarQuery(query);
}

} // namespace

// Radicals come first and the common columns after them. fColunas(1000, {EMPRE, COMPE}) gives six
// columns, matching the six values pR1000 returns.
QStringList TAddDadosExportacaoTabEventosDAO::fColunas(int tabela, const QStringList &radicais)
{
    QStringList colunas;
    for (const QString &radical : radicais)
        colunas << fColunaStaging(radical, tabela);
    return colunas + fColunasComuns(tabela);
}

// An invalid hoje means today. The environment, competence and eSocial-only filter are read once
// here and used by every pass of this object.
TAddDadosExportacaoTabEventosDAO::TAddDadosExportacaoTabEventosDAO(IProgresso &progresso, QDate hoje)
    : m_progresso(progresso)
    , m_hoje(hoje.isValid() ? hoje : QDate::currentDate())
    , m_ambiente(fAmbienteUsuario().toInt())
    , m_competencia(LoginState().CompetenciaAtual)
    , m_somenteObrigadas(fSomenteObrigadas())
{
}

// The lookup compares exact, case-sensitive names; an unknown name gives nullptr for the caller to
// handle.
TAddDadosExportacaoTabEventosDAO::TPasso TAddDadosExportacaoTabEventosDAO::fOperacao(const QString &nome)
{
    using T = TAddDadosExportacaoTabEventosDAO;
    static const std::array<std::pair<QString, TPasso>, 6> passos{{
        {QStringLiteral("pR1000"), &T::pR1000},
        {QStringLiteral("pR1070"), &T::pR1070},
        {QStringLiteral("pR2010"), &T::pR2010},
        {QStringLiteral("pR2020"), &T::pR2020},
        {QStringLiteral("pR2060"), &T::pR2060},
        {QStringLiteral("pR2099"), &T::pR2099},
    }};
    for (const auto &[n, passo] : passos)
        if (n == nome)
            return passo;
    return nullptr;
}

// Selects head offices (Estab_Empr = 0). The left join keeps head offices without a TabGrEmp2 row
// unless the eSocial-only filter requires B.Esoci_Emp2 = 'S'. condicao is appended last, so it
// must begin with " AND".
QString TAddDadosExportacaoTabEventosDAO::fSqlMatrizes(const QString &condicao) const
{
    return QStringLiteral("SELECT A.Codig_Empr FROM TabGrEmpr A LEFT JOIN TabGrEmp2 B ON A.Codig_Empr = B.Codig_Emp2"
                          " WHERE A.Estab_Empr = 0")
           + (m_somenteObrigadas ? QStringLiteral(" AND B.Esoci_Emp2 = 'S'") : QString()) + condicao;
}

int TAddDadosExportacaoTabEventosDAO::fAdicionar(QSqlQuery &candidatos, TInsercaoAdicao &insercao,
                                                 const TValores &valores)
{
    int adicionadas = 0;
    // Every pass's first value is the row's company: the user adds only the companies
    // they may work on.
    TDireitosEmpresas direitos;
    while (candidatos.next()) {
        const QVariantList linha = valores(candidatos);
        // Rows of companies without rights are skipped without being counted and without
        // processing events.
        if (!direitos.fPermitida(linha.value(0).toInt()))
            continue;
        // An existing row is neither counted nor treated as an error, so a pass run twice adds
        // nothing the second time.
        switch (insercao.fInserir(linha)) {
        case TInsercaoAdicao::TResultado::Inserida:
            ++adicionadas;
            break;
        case TInsercaoAdicao::TResultado::JaExistente:
            break;
        case TInsercaoAdicao::TResultado::Falhou:
            // The rollback ended the reading, which ran in the same transaction.
            pMostrarAviso(MensagemConsulta);
            return adicionadas;
        }
        m_progresso.pProcessarEventos();
    }
    // An error that ended the reading early is only reported; the rows inserted so far are still
    // returned.
    if (candidatos.lastError().isValid())
        pMostrarAviso(MensagemConsulta);
    return adicionadas;
}

// A failed execution throws with the driver's error text; otherwise the result is the count from
// fAdicionar.
int TAddDadosExportacaoTabEventosDAO::fPassoUnico(const QString &sql, const QVariantList &parametros, int tabela,
                                                  const QStringList &colunas, const TValores &valores)
{
    auto candidatos = fPreparar(sql);
    if (!fExecutar(*candidatos, parametros))
        throw EAdicaoDados(MensagemConsulta + QLatin1Char('\n') + candidatos->lastError().text());
    TInsercaoAdicao insercao(tabela, colunas);
    return fAdicionar(*candidatos, insercao, valores);
}

// COMPE here is the month of m_hoje, not the login competence. A head office gets a row only while
// it has no R-1000 at all in this environment, whatever its month.
int TAddDadosExportacaoTabEventosDAO::pR1000()
{
    const QDateTime dtope(m_hoje, QTime(0, 0));
    const QString mes = m_hoje.toString(QStringLiteral("yyyyMM"));
    return fPassoUnico(fSqlMatrizes(QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TabRe1000 R"
                                                   " WHERE R.Empre_1000 = A.Codig_Empr AND R.Ambie_1000 = ?)")),
                       {m_ambiente}, 1000, fColunas(1000, {QStringLiteral("EMPRE"), QStringLiteral("COMPE")}),
                       [&](const QSqlQuery &q) -> QVariantList {
                           return {q.value(0).toInt(), mes, dtope, 0, m_ambiente, 0};
                       });
}

// Joining E on its own code or on its Matri_Empr gives one row per (head office, member) pair.
// juncoes is placed before WHERE so callers can join further tables on E.
QString TAddDadosExportacaoTabEventosDAO::fSqlGrupos(const QString &juncoes) const
{
    // Each head office H with every company of its group E (H itself and the companies
    // whose Matri_Empr is H), read in one statement for all head offices.
    return QStringLiteral(" FROM TabGrEmpr H LEFT JOIN TabGrEmp2 B ON H.Codig_Empr = B.Codig_Emp2"
                          " INNER JOIN TabGrEmpr E ON (E.Codig_Empr = H.Codig_Empr OR E.Matri_Empr = H.Codig_Empr)")
           + juncoes + QStringLiteral(" WHERE H.Estab_Empr = 0")
           + (m_somenteObrigadas ? QStringLiteral(" AND B.Esoci_Emp2 = 'S'") : QString());
}

int TAddDadosExportacaoTabEventosDAO::pR1070()
{
    const QDateTime dtope(m_hoje, QTime(0, 0));
    const QString mes = m_hoje.toString(QStringLiteral("yyyyMM"));
    // A number held by several companies of a group gives one row, under the head office.
    const QString sql =
        QStringLiteral("SELECT DISTINCT H.Codig_Empr, A.Numer_Proc")
        + fSqlGrupos(QStringLiteral(" LEFT JOIN TabGrEmp2 G ON G.Codig_Emp2 = E.Codig_Empr"
                                    " INNER JOIN TabFpProc A ON A.Empre_Proc = E.Codig_Empr"))
        + (m_somenteObrigadas ? QStringLiteral(" AND (E.Codig_Empr = H.Codig_Empr OR G.Esoci_Emp2 = 'S')") : QString())
        + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TabRe1070 R WHERE R.Proce_1070 = A.Numer_Proc"
                         " AND R.Empre_1070 = H.Codig_Empr AND R.Ambie_1070 = ?) ORDER BY 1, 2");
    // Only the environment is bound, so a process already staged for the head office in any month
    // is not added again. ORDER BY 1, 2 returns rows by head office, then by process number. With
    // the eSocial-only filter, a process counts when it is held by the head office itself or by a
    // company whose G.Esoci_Emp2 is 'S'.
    return fPassoUnico(sql, {m_ambiente}, 1070,
                       fColunas(1070, {QStringLiteral("EMPRE"), QStringLiteral("PROCE"), QStringLiteral("COMPE")}),
                       [&](const QSqlQuery &q) -> QVariantList {
                           return {q.value(0).toInt(), q.value(1).toString(), mes, dtope, 0, m_ambiente, 0};
                       });
}

// Column names are built as A.<radical><sufixo>; for pR2010, Empre_ becomes A.Empre_Is56 and the
// partner column A.Forne_Is56. A row qualifies when its Inssr value is positive, its competence is
// the login one and its Sitnf is null or outside '3'..'6'. The NOT EXISTS key is head office,
// establishment, partner, competence and environment.
int TAddDadosExportacaoTabEventosDAO::fServicos(int tabela, const QString &tabelaErp, const QString &sufixo,
                                                const QString &parceiro, const QString &condicaoExtra)
{
    const QDateTime dtope(m_hoje, QTime(0, 0));
    const QString n = QString::number(tabela);
    const auto c = [&](const QString &radical) -> QString { return QStringLiteral("A.") + radical + sufixo; };
    // The establishment is the invoice's company (H itself for the head office's own
    // invoices); a company without an eSocial record is left out in any case.
    const QString sql =
        QStringLiteral("SELECT DISTINCT H.Codig_Empr, ") + c(QStringLiteral("Empre_")) + QStringLiteral(", ")
        + c(parceiro) + QStringLiteral(", ") + c(QStringLiteral("Compe_"))
        + fSqlGrupos(QStringLiteral(" INNER JOIN ") + tabelaErp + QStringLiteral(" A ON ") + c(QStringLiteral("Empre_"))
                     + QStringLiteral(" = E.Codig_Empr INNER JOIN TabGrEmp2 F ON ") + c(QStringLiteral("Empre_"))
                     + QStringLiteral(" = F.Codig_Emp2"))
        + QStringLiteral(" AND ") + c(QStringLiteral("Inssr_")) + QStringLiteral(" > 0 AND ")
        + c(QStringLiteral("Compe_")) + QStringLiteral(" = ? AND (") + c(QStringLiteral("Sitnf_"))
        + QStringLiteral(" IS NULL OR ") + c(QStringLiteral("Sitnf_")) + QStringLiteral(" NOT IN ('3', '4', '5', '6'))")
        + condicaoExtra + (m_somenteObrigadas ? QStringLiteral(" AND F.Esoci_Emp2 = 'S'") : QString())
        + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TabRe") + n + QStringLiteral(" R WHERE R.Empre_") + n
        + QStringLiteral(" = H.Codig_Empr AND R.Filia_") + n + QStringLiteral(" = ") + c(QStringLiteral("Empre_"))
        + QStringLiteral(" AND R.Codig_") + n + QStringLiteral(" = ") + c(parceiro) + QStringLiteral(" AND R.Compe_")
        + n + QStringLiteral(" = ") + c(QStringLiteral("Compe_")) + QStringLiteral(" AND R.Ambie_") + n
        + QStringLiteral(" = ?)");
    // The two parameters bind in statement order: the competence first, then the environment
    // inside the NOT EXISTS.
    return fPassoUnico(sql, {m_competencia, m_ambiente}, tabela,
                       fColunas(tabela, {QStringLiteral("EMPRE"), QStringLiteral("FILIA"), QStringLiteral("CODIG"),
                                         QStringLiteral("COMPE")}),
                       [&](const QSqlQuery &q) -> QVariantList {
                           // The value order follows EMPRE, FILIA, CODIG, COMPE: head office, the
                           // invoice's company, the partner and the competence.
                           return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(),
                                   dtope, 0, m_ambiente, 0};
                       });
}

int TAddDadosExportacaoTabEventosDAO::pR2010()
{
    // R-2010 reads TabFiIs56 by supplier, with no extra condition.
    return fServicos(2010, QStringLiteral("TabFiIs56"), QStringLiteral("Is56"), QStringLiteral("Forne_"), QString());
}

int TAddDadosExportacaoTabEventosDAO::pR2020()
{
    // R-2020 reads TabFiLiss by customer and drops invoices that have no customer.
    return fServicos(2020, QStringLiteral("TabFiLiss"), QStringLiteral("Liss"), QStringLiteral("Clien_"),
                     QStringLiteral(" AND A.Clien_Liss IS NOT NULL"));
}

// A head office qualifies when it has a TabFiGuia row with Tipod_Guia 10 and a positive Bscal_Guia
// in the login competence, and no R-2060 for that competence and environment. DISTINCT reduces
// several such rows to one.
int TAddDadosExportacaoTabEventosDAO::pR2060()
{
    const QDateTime dtope(m_hoje, QTime(0, 0));
    const QString sql =
        QStringLiteral("SELECT DISTINCT A.Codig_Empr FROM TabGrEmpr A LEFT JOIN TabGrEmp2 B ON A.Codig_Empr = B.Codig_Emp2"
                       " INNER JOIN TabFiGuia C ON A.Codig_Empr = C.Empre_Guia WHERE A.Estab_Empr = 0")
        + (m_somenteObrigadas ? QStringLiteral(" AND B.Esoci_Emp2 = 'S'") : QString())
        + QStringLiteral(" AND C.Tipod_Guia = 10 AND C.Bscal_Guia > 0 AND C.Compe_Guia = ?"
                         " AND NOT EXISTS (SELECT 1 FROM TabRe2060 R WHERE R.Empre_2060 = A.Codig_Empr"
                         " AND R.Ambie_2060 = ? AND R.Compe_2060 = ?)");
    // The competence is bound twice because it fills both the first and the third question marks.
    return fPassoUnico(sql, {m_competencia, m_ambiente, m_competencia}, 2060,
                       fColunas(2060, {QStringLiteral("EMPRE"), QStringLiteral("COMPE")}),
                       [&](const QSqlQuery &q) -> QVariantList {
                           return {q.value(0).toInt(), m_competencia, dtope, 0, m_ambiente, 0};
                       });
}

// Adds one R-2099 per head office for the login competence in this environment, always with REABE
// "N".
int TAddDadosExportacaoTabEventosDAO::pR2099()
{
    const QDateTime dtope(m_hoje, QTime(0, 0));
    return fPassoUnico(fSqlMatrizes(QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TabRe2099 R"
                                                   " WHERE R.Empre_2099 = A.Codig_Empr AND R.Compe_2099 = ?"
                                                   " AND R.Ambie_2099 = ?)")),
                       {m_competencia, m_ambiente}, 2099,
                       fColunas(2099, {QStringLiteral("EMPRE"), QStringLiteral("COMPE"), QStringLiteral("REABE")}),
                       [&](const QSqlQuery &q) -> QVariantList {
                           return {q.value(0).toInt(), m_competencia, QStringLiteral("N"), dtope, 0, m_ambiente, 0};
                       });
}
