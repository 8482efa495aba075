/*
 * Tests how TDm splits and runs SQL scripts. The parameterised cases pin how fSepararComandos
 * turns lines into commands that end at a line holding '^'. The ScriptBanco cases run against the
 * test database that TTesteComBanco provides: a failing command does not stop the ones after it,
 * the default script (re)creates procedures, tables and indexes and can run again without
 * failures, and SPREUSER_UPD keeps stored values where a parameter is null. TBancoTeste::instancia
 * gives direct SQL, and its fContar returns -1 once a table is gone.
 */
#include "support/BancoTeste.h"
#include "support/MensagensGravadas.h"

#include "data/data_module.h"

#include <QSqlQuery>

namespace {

// One splitting case: the input lines, the commands expected from them, and a name that serves as
// both the gtest case name and its printed form.
struct CasoSeparacao
{
    const char *nome;
    QStringList linhas;
    QStringList comandos;
};

// gtest calls PrintTo to show a parameter in failure messages; printing just the name keeps it
// from dumping the struct as raw bytes.
void PrintTo(const CasoSeparacao &caso, std::ostream *saida)
{
    *saida << caso.nome;
}

class SeparacaoDeComandos : public ::testing::TestWithParam<CasoSeparacao>
{
};

// The cases fix the format: each kept line gets " \n" with its '^' removed, a command closes with
// one more "\n" at the first line holding '^', and lines after the last '^' give no command.
TEST_P(SeparacaoDeComandos, CadaComandoTerminaNaLinhaComCircunflexo)
{
    EXPECT_EQ(TDm::fSepararComandos(GetParam().linhas), GetParam().comandos);
}

// Worked example for the first case: "SELECT 1" becomes "SELECT 1 \n", and "FROM RDB$DATABASE^"
// loses its '^' to give "FROM RDB$DATABASE \n" and closes the command with "\n". In "A^^" several
// carets still close just one command, and a lone "^" line adds " \n" before closing.
INSTANTIATE_TEST_SUITE_P(
    Casos, SeparacaoDeComandos,
    ::testing::Values(
        CasoSeparacao{"UmComando", {QStringLiteral("SELECT 1"), QStringLiteral("FROM RDB$DATABASE^")},
                      {QStringLiteral("SELECT 1 \nFROM RDB$DATABASE \n\n")}},
        CasoSeparacao{"LinhasEmBrancoSaoIgnoradas",
                      {QStringLiteral("  "), QStringLiteral("A"), QString(), QStringLiteral("^"), QStringLiteral("\t")},
                      {QStringLiteral("A \n \n\n")}},
        CasoSeparacao{"VariosCircunflexosNaMesmaLinha", {QStringLiteral("A^^"), QStringLiteral("B ^")},
                      {QStringLiteral("A \n\n"), QStringLiteral("B  \n\n")}},
        CasoSeparacao{"SemTerminadorNaoHaComando", {QStringLiteral("CREATE TABLE X (A INTEGER)")}, {}},
        CasoSeparacao{"SetTermNaoEhComando",
                      {QStringLiteral("/* cabeçalho */"), QStringLiteral("SET TERM ^ ;"), QStringLiteral("A^"),
                       QStringLiteral("SET TERM ; ^")},
                      {QStringLiteral("A \n\n")}}),
    [](const ::testing::TestParamInfo<CasoSeparacao> &info) { return std::string(info.param.nome); });

// Uses the TTesteComBanco fixture unchanged, so every case runs against the test database.
class ScriptBanco : public TTesteComBanco
{
};

// The duplicate CREATE and the INSERT into a missing table both fail, yet the last INSERT still
// runs, leaving exactly one row; the recorded message list shows the script reports none of these
// failures.
TEST_F(ScriptBanco, ComandoQueFalhaNaoImpedeOsSeguintesNemAvisa)
{
    TMensagensGravadas mensagens;
    TDm::instance().pExecutarScriptBanco({
        QStringLiteral("CREATE TABLE TABTESTE (CODIG INTEGER)^"),
        QStringLiteral("CREATE TABLE TABTESTE (CODIG INTEGER)^"),
        QStringLiteral("INSERT INTO TABELA_INEXISTENTE VALUES (1)^"),
        QStringLiteral("INSERT INTO TABTESTE VALUES (7)^"),
    });
    EXPECT_TRUE(mensagens.textos.isEmpty());
    EXPECT_EQ(TBancoTeste::instancia().fContar(QStringLiteral("TABTESTE")), 1);

    // fExecutarComandos reports failures as a list with one "command: error" entry per failed
    // command; here only the DROP of the missing table fails. The DROP of TABTESTE succeeds, so
    // counting it then gives -1.
    const QStringList falhas = TDm::instance().fExecutarComandos({QStringLiteral("INSERT INTO TABTESTE VALUES (8)"),
                                                                   QStringLiteral("DROP TABLE TABELA_INEXISTENTE"),
                                                                   QStringLiteral("DROP TABLE TABTESTE")});
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_TRUE(falhas.first().startsWith(QStringLiteral("DROP TABLE TABELA_INEXISTENTE: ")));
    EXPECT_EQ(TBancoTeste::instancia().fContar(QStringLiteral("TABTESTE")), -1);
}

// The procedure is dropped first, so only the default script can bring it back; running the script
// a second time must not break it.
TEST_F(ScriptBanco, ScriptPadraoCriaOProcedimentoDosParametros)
{
    TBancoTeste &banco = TBancoTeste::instancia();
    ASSERT_TRUE(banco.fExecutar(QStringLiteral("DROP PROCEDURE SPREPARG_UNI")));
    TDm::instance().pExecutarScriptBanco(TDm::fScriptPadrao());
    // Run twice: "create or alter" keeps working on a database that has it.
    TDm::instance().pExecutarScriptBanco(TDm::fScriptPadrao());

    // Rows for companies 0 and 5 under the same key. Asking for company 5 returns only that row,
    // and asking for company 6 returns false even though a row for company 0 exists.
    ASSERT_TRUE(banco.fExecutar(QStringLiteral("INSERT INTO TABREPARG VALUES ('EXML', '02', 0, '3')")));
    ASSERT_TRUE(banco.fExecutar(QStringLiteral("INSERT INTO TABREPARG VALUES ('EXML', '02', 5, 'Olá, mundo')")));
    TDm &dm = TDm::instance();
    ASSERT_TRUE(dm.fAbrirProcedimento(QStringLiteral("SPREPARG_UNI"), {QStringLiteral("EXML"), QStringLiteral("02"), 5}));
    EXPECT_EQ(dm.IdsCorvex().value(QStringLiteral("VALOR_PARG")).toString(), QStringLiteral("Olá, mundo"));
    EXPECT_EQ(dm.IdsCorvex().value(QStringLiteral("EMPRE_PARG")).toInt(), 5);
    // After the one row, next() is false, so the procedure yields a single row.
    EXPECT_FALSE(dm.IdsCorvex().next());
    EXPECT_FALSE(dm.fAbrirProcedimento(QStringLiteral("SPREPARG_UNI"), {QStringLiteral("EXML"), QStringLiteral("02"), 6}));
}

// A database made before the staging tables of the withholding events gains them, with
// their identity index, from the script run at login; on a database that has them the
// script does nothing and nothing fails.
TEST_F(ScriptBanco, ScriptPadraoCriaAsTabelasQueFaltamNumBancoAnterior)
{
    TBancoTeste &banco = TBancoTeste::instancia();
    TDm &dm = TDm::instance();
    // An empty failure list on the current schema shows the script runs clean on a database that
    // already has everything.
    EXPECT_EQ(dm.fExecutarComandos(TDm::fSepararComandos(TDm::fScriptPadrao())), QStringList());
    ASSERT_TRUE(banco.fExecutar(QStringLiteral("DROP TABLE TABRE4040")));
    ASSERT_TRUE(banco.fExecutar(QStringLiteral("DROP INDEX UQ_TABRE4010_ADICAO")));
    ASSERT_EQ(banco.fContar(QStringLiteral("TABRE4040")), -1);

    // The second run must also report no failures, recreate TABRE4040 with no rows and put the
    // dropped unique index back.
    EXPECT_EQ(dm.fExecutarComandos(TDm::fSepararComandos(TDm::fScriptPadrao())), QStringList());
    EXPECT_EQ(banco.fContar(QStringLiteral("TABRE4040")), 0);
    QSqlQuery query(dm.IdbCorvex());
    // RDB$UNIQUE_FLAG can be null for a non-unique index, so COALESCE turns it into 0 and every
    // entry reads "NAME:flag".
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME), COALESCE(RDB$UNIQUE_FLAG, 0) FROM RDB$INDICES"
                                          " WHERE RDB$RELATION_NAME IN ('TABRE4010', 'TABRE4040')"
                                          " ORDER BY RDB$INDEX_NAME")));
    QStringList indices;
    while (query.next())
        indices << query.value(0).toString() + QLatin1Char(':') + query.value(1).toString();
    // Only the ADICAO indexes are unique (flag 1); the CHAVE and PROTO indexes of both tables must
    // also be there.
    EXPECT_EQ(indices, (QStringList{QStringLiteral("IX_TABRE4010_CHAVE:0"), QStringLiteral("IX_TABRE4010_PROTO:0"),
                                    QStringLiteral("IX_TABRE4040_CHAVE:0"), QStringLiteral("IX_TABRE4040_PROTO:0"),
                                    QStringLiteral("UQ_TABRE4010_ADICAO:1"), QStringLiteral("UQ_TABRE4040_ADICAO:1")}));
}

TEST_F(ScriptBanco, EsquemaTemTodasAsTabelasEProcedimentos)
{
    QSqlQuery query(TDm::instance().IdbCorvex());
    // A system flag of 0 or null marks a user table, which leaves out Firebird's own RDB$ and MON$
    // tables.
    ASSERT_TRUE(query.exec(QStringLiteral(
        "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")));
    QStringList tabelas;
    while (query.next())
        tabelas << query.value(0).toString();
    for (const char *tabela :
         {"TABGREMPR", "TABGREMP2", "TABFIEMPR", "TABADEMPR", "TABGRMUNI", "TABFPPROC", "TABFPSUSP", "TABGRFORN",
          "TABFIIS56", "TABFILISS", "TABFISISS", "TABFISERV", "TABFIPARG", "TABFIGUIA", "TABFIFATF", "TABGRSYST",
          "TABFIGRUC", "TABREUSER", "TABREEUSU", "TABREGRUI", "TABREPARG", "TABRE1000", "TABRE1070", "TABRE2010",
          "TABRE2020", "TABRE2060", "TABRE2099", "TABFP1070", "TABFIPGTO", "TABFIRREC", "TABRE4010", "TABRE4020",
          "TABRE4040", "TABRE4080", "TABRE4099"})
        EXPECT_TRUE(tabelas.contains(QString::fromLatin1(tabela))) << tabela;
    // These four tables must not exist; they match the "Tabelas ausentes no banco" line that the
    // main program prints.
    for (const char *ausente : {"TABRE2030", "TABRE2040", "TABRE2050", "TABRE2070"})
        EXPECT_FALSE(tabelas.contains(QString::fromLatin1(ausente))) << ausente;

    ASSERT_TRUE(query.exec(QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES")));
    QStringList procedimentos;
    while (query.next())
        procedimentos << query.value(0).toString();
    for (const char *nome : {"SPREUSER_UNI", "SPREUSER_UPD", "SPGREMPR_UNI", "SPFIGRUC_UNI", "SPFIGRUC_APR",
                             "SPGREMP2_UNI", "SPREPARG_UNI"})
        EXPECT_TRUE(procedimentos.contains(QString::fromLatin1(nome))) << nome;
}

// Fourteen parameters go to SPREUSER_UPD, with nulls in the password and access positions. The
// stored 'abc' and 'S' survive, while EMPRE becomes 7, COMPE becomes 201806, PROCE becomes '5' and
// IMPRE changes from '2' to '1'.
TEST_F(ScriptBanco, AtualizacaoDoUsuarioMantemOQueVemNulo)
{
    TBancoTeste &banco = TBancoTeste::instancia();
    ASSERT_TRUE(banco.fExecutar(QStringLiteral(
        "INSERT INTO TABREUSER (DESCR_USER, SENHA_USER, EMPRE_USER, COMPE_USER, PROCE_USER, IMPRE_USER, ACESS_USER, LOGON_USER) "
        "VALUES ('ANA', 'abc', 1, '201801', '1', '2', 'S', 'S')")));
    const QVariant nulo;
    ASSERT_TRUE(banco.fExecutar(QStringLiteral("EXECUTE PROCEDURE SPREUSER_UPD(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                {QStringLiteral("ANA"), nulo, 7, QStringLiteral("201806"), 2, QStringLiteral("5"), nulo,
                                 nulo, QStringLiteral("1"), nulo, nulo, nulo, nulo, nulo}));
    TDm &dm = TDm::instance();
    // The mixed-case name still opens the procedure, because Firebird treats unquoted identifiers
    // without regard to case.
    ASSERT_TRUE(dm.fAbrirProcedimento(QStringLiteral("SpReUser_Uni"), {QStringLiteral("ANA")}));
    QSqlQuery &usuario = dm.IdsCorvex();
    EXPECT_EQ(usuario.value(QStringLiteral("SENHA_USER")).toString(), QStringLiteral("abc"));
    EXPECT_EQ(usuario.value(QStringLiteral("EMPRE_USER")).toInt(), 7);
    EXPECT_EQ(usuario.value(QStringLiteral("COMPE_USER")).toString(), QStringLiteral("201806"));
    EXPECT_EQ(usuario.value(QStringLiteral("PAGTO_USER")).toInt(), 2);
    EXPECT_EQ(usuario.value(QStringLiteral("PROCE_USER")).toString(), QStringLiteral("5"));
    EXPECT_EQ(usuario.value(QStringLiteral("IMPRE_USER")).toString(), QStringLiteral("1"));
    EXPECT_EQ(usuario.value(QStringLiteral("ACESS_USER")).toString(), QStringLiteral("S"));
}

} // namespace
