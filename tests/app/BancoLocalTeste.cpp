/*
 * Tests the data module on the test database in its folder: connecting without a server, accented
 * text read back unchanged, long text blobs, selectable procedures given blank, quoted or
 * malformed arguments, and the write convention's rollback and message on failure. Each test uses
 * the TDm singleton through the fixture. TGravador opens up TCustomDAO's protected query factory
 * and write helper, so a test can use them as a data-access class would. Rows are seeded with
 * TBancoTeste::fExecutar and then read back through dm or through dao queries.
 */
#include "support/BancoTeste.h"
#include "support/MensagensGravadas.h"

#include "data/data_module.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

namespace {

class BancoLocal : public TTesteComBanco
{
protected:
    // Every test shares this one data module instance, so connection and data-set state carry from
    // call to call within a test.
    TDm &dm = TDm::instance();
};

// The access a data-access class has (fCriarQuery and the write convention).
class TGravador : public TCustomDAO
{
public:
    using TCustomDAO::fCriarQuery;
    using TCustomDAO::fExecutarGravacao;
};

TEST_F(BancoLocal, ConectaSemServidorNoArquivoDaPasta)
{
    EXPECT_TRUE(dm.fConectado());
    // The expected name is the folder string followed directly by the file name, so it matches
    // only when fPasta already ends in a separator.
    EXPECT_EQ(dm.fNomeBanco(), TBancoTeste::instancia().fPasta() + QStringLiteral("KEMPA.GDB"));
}

TEST_F(BancoLocal, TextoComAcentosIdaEVoltaEmWin1252)
{
    // Besides Portuguese accents, the text has the em dash, euro sign and curly quotes, which
    // Windows-1252 has and Latin-1 lacks.
    const QString razao = QStringLiteral("Construtora São Paulo Março Ltda — ações € “aspas”");
    ASSERT_TRUE(TBancoTeste::instancia().fExecutar(
        QStringLiteral("INSERT INTO TABGREMPR (CODIG_EMPR, RAZAO_EMPR, OBSER_EMPR) VALUES (?, ?, ?)"),
        {1, razao, QStringLiteral("Observação: não há")}));
    TGravador dao;
    // The WHERE clause binds the same text, so the row is found only if the stored value equals
    // what the query sends, not just what it reads back.
    auto query = dao.fCriarQuery(QStringLiteral("SELECT RAZAO_EMPR, OBSER_EMPR FROM TABGREMPR WHERE RAZAO_EMPR = ?"));
    query->addBindValue(razao);
    ASSERT_TRUE(query->exec()) << query->lastError().text().toStdString();
    ASSERT_TRUE(query->next());
    EXPECT_EQ(query->value(0).toString(), razao);
    EXPECT_EQ(query->value(1).toString(), QStringLiteral("Observação: não há"));
}

TEST_F(BancoLocal, BlobDeTextoGuardaXmlLongoComAcentos)
{
    QString xml = QStringLiteral("<Reinf><obs>Serviço de manutenção</obs>");
    // Each item is 26 characters plus its number's digits, so the 2000 items come to 52000 + 6890
    // = 58890 characters. The comparison then checks that a long value comes back whole.
    for (int i = 0; i < 2000; ++i)
        xml += QStringLiteral("<item n=\"%1\">São José</item>").arg(i);
    xml += QStringLiteral("</Reinf>");
    ASSERT_TRUE(TBancoTeste::instancia().fExecutar(
        QStringLiteral("INSERT INTO TABRE1000 (EMPRE_1000, COMPE_1000, XMLRT_1000) VALUES (?, ?, ?)"),
        {7, QStringLiteral("201805"), xml}));
    TGravador dao;
    auto query = dao.fCriarQuery(QStringLiteral("SELECT XMLRT_1000 FROM TABRE1000 WHERE EMPRE_1000 = 7"));
    ASSERT_TRUE(query->exec());
    ASSERT_TRUE(query->next());
    EXPECT_EQ(query->value(0).toString(), xml);
}

TEST_F(BancoLocal, ProcedimentoSelecionavelComArgumentoEmBrancoNaoTocaODataSet)
{
    ASSERT_TRUE(TBancoTeste::instancia().fExecutar(
        QStringLiteral("INSERT INTO TABREUSER (DESCR_USER, SENHA_USER, ACESS_USER) VALUES (?, ?, ?)"),
        {QStringLiteral("ANA"), QStringLiteral("x"), QStringLiteral("S")}));
    // When the procedure yields a row, it becomes the current row of IdsCorvex. Field names are
    // matched regardless of case here ("Acess_User" for ACESS_USER, "DESCR_USER" below).
    ASSERT_TRUE(dm.fAbrirProcedimento(QStringLiteral("SpReUser_Uni"), {QStringLiteral("ANA")}));
    EXPECT_EQ(dm.IdsCorvex().value(QStringLiteral("Acess_User")).toString(), QStringLiteral("S"));

    // Three kinds of blank: only spaces, an empty string and a null variant. Each is refused.
    for (const QVariant &branco : {QVariant(QStringLiteral("   ")), QVariant(QString()), QVariant()}) {
        EXPECT_FALSE(dm.fAbrirProcedimento(QStringLiteral("SpReUser_Uni"), {branco}));
        // Still on ANA's row: the blank call did not run.
        EXPECT_EQ(dm.IdsCorvex().value(QStringLiteral("DESCR_USER")).toString(), QStringLiteral("ANA"));
    }
    // An empty argument list is refused as well.
    EXPECT_FALSE(dm.fAbrirProcedimento(QStringLiteral("SpReUser_Uni"), {}));
}

TEST_F(BancoLocal, ArgumentoComAspaEhProcuradoLiteralmente)
{
    ASSERT_TRUE(TBancoTeste::instancia().fExecutar(
        QStringLiteral("INSERT INTO TABREUSER (DESCR_USER, ACESS_USER) VALUES (?, ?)"),
        {QStringLiteral("O'BRIEN"), QStringLiteral("N")}));
    ASSERT_TRUE(TBancoTeste::instancia().fExecutar(
        QStringLiteral("INSERT INTO TABFIGRUC (CODIG_GRUC, DESCR_GRUC) VALUES (?, ?)"),
        {3, QStringLiteral("Grupo O'Brien & Filhos")}));

    ASSERT_TRUE(dm.fAbrirProcedimento(QStringLiteral("SpReUser_Uni"), {QStringLiteral("O'BRIEN")}));
    EXPECT_EQ(dm.IdsCorvex().value(QStringLiteral("DESCR_USER")).toString(), QStringLiteral("O'BRIEN"));
    // This text only closes the quote and adds a condition. It matches no user, so the argument is
    // compared as text and is not spliced into the statement.
    EXPECT_FALSE(dm.fAbrirProcedimento(QStringLiteral("SpReUser_Uni"), {QStringLiteral("O' OR ''='")}));

    QSqlQuery &auxiliar = dm.IdsAuxiliar();
    // The lower-case "o'brien" finds "Grupo O'Brien & Filhos", so this procedure matches
    // regardless of case and finds the name inside the description.
    ASSERT_TRUE(dm.fAbrirProcedimentoEm(QStringLiteral("SPFIGRUC_APR"), auxiliar,
                                        {QStringLiteral("o'brien"), 2}));
    EXPECT_EQ(auxiliar.value(QStringLiteral("CODIG_GRUC")).toInt(), 3);
    // Exactly one group matched.
    EXPECT_FALSE(auxiliar.next());
}

TEST_F(BancoLocal, ProcedimentoComNumeroEDataSetProprio)
{
    ASSERT_TRUE(TBancoTeste::instancia().fExecutar(
        QStringLiteral("INSERT INTO TABGREMPR (CODIG_EMPR, RAZAO_EMPR, NOCGC_EMPR, ESTAB_EMPR) VALUES (?, ?, ?, 0)"),
        {12, QStringLiteral("Padaria Pão de Açúcar"), QStringLiteral("11222333000181")}));
    QSqlQuery dataSet;
    // The row is both returned as a record and left current in the caller's data set.
    const std::optional<QSqlRecord> linha = dm.fAbrirProcedimentoEm(QStringLiteral("SpGrEmpr_Uni"), dataSet, {12});
    ASSERT_TRUE(linha.has_value());
    EXPECT_EQ(linha->value(QStringLiteral("Razao_Empr")).toString(), QStringLiteral("Padaria Pão de Açúcar"));
    EXPECT_EQ(dataSet.value(QStringLiteral("Razao_Empr")).toString(), QStringLiteral("Padaria Pão de Açúcar"));
    // An empty result is no row at all, never a row of blank fields.
    EXPECT_EQ(dm.fAbrirProcedimentoEm(QStringLiteral("SpGrEmpr_Uni"), dataSet, {13}), std::nullopt);
    EXPECT_EQ(dm.fAbrirProcedimento(QStringLiteral("SpGrEmpr_Uni"), {13}), std::nullopt);
    // A name that is not an identifier never reaches the database.
    EXPECT_FALSE(dm.fAbrirProcedimentoEm(QStringLiteral("SpGrEmpr_Uni(1); --"), dataSet, {12}));
}

TEST_F(BancoLocal, GravacaoComFalhaDesfazEMostraAMensagem)
{
    // Records the messages so the test can check them, with no dialog shown.
    TMensagensGravadas mensagens;
    TGravador dao;
    auto primeira = dao.fCriarQuery(QStringLiteral("INSERT INTO TABREPARG (MODUL_PARG, CODIG_PARG, EMPRE_PARG, VALOR_PARG) VALUES (?, ?, ?, ?)"));
    primeira->addBindValue(QStringLiteral("EXML"));
    primeira->addBindValue(QStringLiteral("01"));
    primeira->addBindValue(0);
    primeira->addBindValue(QStringLiteral("1"));
    // A write that succeeds shows nothing.
    ASSERT_TRUE(dao.fExecutarGravacao(*primeira, QStringLiteral("Não foi possível inserir o registro")));
    EXPECT_TRUE(mensagens.textos.isEmpty());

    // A pending change in the default transaction, then a write that fails: both go.
    auto pendente = dao.fCriarQuery(QStringLiteral("UPDATE TABREPARG SET VALOR_PARG = '2' WHERE MODUL_PARG = 'EXML'"));
    // Run with a plain exec, not the write helper, so the update stays pending in the default
    // transaction.
    ASSERT_TRUE(pendente->exec());
    auto duplicada = dao.fCriarQuery(QStringLiteral("INSERT INTO TABREPARG (MODUL_PARG, CODIG_PARG, EMPRE_PARG, VALOR_PARG) VALUES ('EXML', '01', 0, '3')"));
    // Same module, code and company as the first row, so this insert is a duplicate and fails.
    EXPECT_FALSE(dao.fExecutarGravacao(*duplicada, QStringLiteral("Não foi possível inserir o registro")));
    ASSERT_EQ(mensagens.textos.size(), 1);
    EXPECT_EQ(mensagens.textos.first(), QStringLiteral("Não foi possível inserir o registro"));
    EXPECT_EQ(mensagens.tipos.first(), TTipoMensagem::Aviso);

    auto leitura = dao.fCriarQuery(QStringLiteral("SELECT VALOR_PARG FROM TABREPARG"));
    ASSERT_TRUE(leitura->exec());
    ASSERT_TRUE(leitura->next());
    // "1", not "2": the failure rolled back the pending update as well. The first insert had
    // already been committed and stays.
    EXPECT_EQ(leitura->value(0).toString(), QStringLiteral("1"));
    EXPECT_FALSE(leitura->next());

    // Without a message the failure is silent but still reported.
    mensagens.pLimpar();
    auto outra = dao.fCriarQuery(QStringLiteral("INSERT INTO TABELA_QUE_NAO_EXISTE VALUES (1)"));
    EXPECT_FALSE(dao.fExecutarGravacao(*outra));
    EXPECT_TRUE(mensagens.textos.isEmpty());
}

TEST_F(BancoLocal, ConsultaPreparadaContinuaValidaDepoisDoCommit)
{
    TGravador dao;
    auto insercao = dao.fCriarQuery(QStringLiteral("INSERT INTO TABGRMUNI (CODIG_MUNI, DESCR_MUNI) VALUES (?, ?)"));
    for (int codigo = 1; codigo <= 3; ++codigo) {
        insercao->bindValue(0, codigo);
        insercao->bindValue(1, QStringLiteral("Município %1").arg(codigo));
        // The same prepared query is bound and run three times, with a commit after each write.
        ASSERT_TRUE(dao.fExecutarGravacao(*insercao)) << insercao->lastError().text().toStdString();
    }
    EXPECT_EQ(TBancoTeste::instancia().fContar(QStringLiteral("TABGRMUNI")), 3);
}

TEST_F(BancoLocal, CommitRetendoMantemALeituraAberta)
{
    for (int codigo = 1; codigo <= 5; ++codigo)
        ASSERT_TRUE(TBancoTeste::instancia().fExecutar(
            QStringLiteral("INSERT INTO TABGREMPR (CODIG_EMPR, ESTAB_EMPR) VALUES (?, 0)"), {codigo}));
    TGravador dao;
    auto candidatos = dao.fCriarQuery(QStringLiteral("SELECT CODIG_EMPR FROM TABGREMPR ORDER BY CODIG_EMPR"));
    ASSERT_TRUE(candidatos->exec());
    auto insercao = dao.fCriarQuery(QStringLiteral("INSERT INTO TABRE1000 (EMPRE_1000, COMPE_1000) VALUES (?, '201805')"));
    int lidos = 0;
    while (candidatos->next()) {
        insercao->bindValue(0, candidatos->value(0));
        ASSERT_TRUE(insercao->exec()) << insercao->lastError().text().toStdString();
        // This commit keeps the candidatos cursor open, so next() still goes on to the rest of the
        // five rows.
        ASSERT_TRUE(dm.pCommitRetendo());
        ++lidos;
    }
    EXPECT_EQ(lidos, 5);
    // Nothing is pending by now, so this rollback undoes none of the committed inserts.
    dm.pRollback();
    // Each insert was committed on its own: the rollback at the end keeps them.
    EXPECT_EQ(TBancoTeste::instancia().fContar(QStringLiteral("TABRE1000")), 5);
}

} // namespace
