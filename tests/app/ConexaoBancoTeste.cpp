/*
 * Tests TDm::fConectarBanco in its two modes. LOCAL opens KEMPA.GDB in the folder with no server.
 * REMOTO goes through a test server on the loopback, checked by reading the remote protocol of the
 * current attachment. Parameterised cases pair a server password with a configured one and check
 * whether the connection is made. A failure gives exactly one warning, leaves a last error text
 * with neither test password in it, and leaves a connection that can be opened again. The fixture
 * disconnects after each test.
 */
#include "support/BancoTeste.h"
#include "support/MensagensGravadas.h"

#include "data/data_module.h"

#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Every failed connection shows this exact warning text.
const QString MensagemConexao = QStringLiteral(
    "Não foi possível conectar-se. Verifique o servidor de dados e o caminho especificado.");

// Yields "?" when the monitoring query fails or has no row. The value is trimmed, so a local
// attachment gives an empty string.
QString fProtocolo()
{
    QSqlQuery query(TDm::instance().IdbCorvex());
    if (!query.exec(QStringLiteral("SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS "
                                   "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
        || !query.next())
        return QStringLiteral("?");
    return query.value(0).toString().trimmed();
}

class ConexaoBanco : public TTesteComBanco
{
protected:
    void TearDown() override
    {
        // Back to the embedded database the other tests of this program expect.
        TDm::instance().pDesconectar();
    }
    TDm &dm = TDm::instance();
    TBancoTeste &banco = TBancoTeste::instancia();
};

TEST_F(ConexaoBanco, LocalAbreOArquivoDaPastaSemServidor)
{
    TMensagensGravadas mensagens;
    ASSERT_TRUE(dm.fConectarBanco(QStringLiteral("LOCAL"), QStringLiteral("LOCAL"), banco.fPasta(), QString()));
    EXPECT_EQ(dm.fNomeBanco(), banco.fPasta() + QStringLiteral("KEMPA.GDB"));
    EXPECT_EQ(fProtocolo(), QString()) << "o modo LOCAL não passa por um servidor";
    EXPECT_TRUE(mensagens.textos.isEmpty());
}

TEST_F(ConexaoBanco, RemotoPassaPeloServidorDe127001)
{
    TMensagensGravadas mensagens;
    ASSERT_TRUE(banco.fExecutar(QStringLiteral("INSERT INTO TABGREMPR (CODIG_EMPR, RAZAO_EMPR) VALUES (1, ?)"),
                                {QStringLiteral("Cerâmica São João")}));
    dm.pDesconectar();

    // The server starts with the administrator test password, and the configured password passed
    // below is empty.
    TServidorFirebirdTeste servidor(TBancoTeste::fSenhaAdministradorTeste());
    ASSERT_TRUE(servidor.fIniciar()) << servidor.fErro().toStdString();
    ASSERT_TRUE(dm.fConectarBanco(QStringLiteral("REMOTO"), servidor.fServidor(), banco.fPasta(), QString()))
        << dm.fUltimoErroConexao().toStdString();
    // A remote name is the server, a colon, the folder and the file name.
    EXPECT_EQ(dm.fNomeBanco(), servidor.fServidor() + QLatin1Char(':') + banco.fPasta() + QStringLiteral("KEMPA.GDB"));
    EXPECT_EQ(fProtocolo(), QStringLiteral("TCPv4"));
    EXPECT_TRUE(mensagens.textos.isEmpty());

    // The same data, read and written through the server.
    ASSERT_TRUE(dm.fAbrirProcedimento(QStringLiteral("SpGrEmpr_Uni"), {1}));
    EXPECT_EQ(dm.IdsCorvex().value(QStringLiteral("RAZAO_EMPR")).toString(), QStringLiteral("Cerâmica São João"));
    EXPECT_TRUE(banco.fExecutar(QStringLiteral("UPDATE TABGREMPR SET RAZAO_EMPR = ? WHERE CODIG_EMPR = 1"),
                                {QStringLiteral("Cerâmica São João Ltda")}));
    dm.pDesconectar();
    servidor.pParar();

    // Reopening the file locally and reading the new name shows that the write made through the
    // server reached this same file.
    ASSERT_TRUE(banco.fConectar());
    ASSERT_TRUE(dm.fAbrirProcedimento(QStringLiteral("SpGrEmpr_Uni"), {1}));
    EXPECT_EQ(dm.IdsCorvex().value(QStringLiteral("RAZAO_EMPR")).toString(), QStringLiteral("Cerâmica São João Ltda"));
}

// The server's SYSDBA password against the password configured by the user.
struct CasoSenha
{
    const char *nome;
    const char *senhaServidor; // "ADM" and "ALT" stand for the two configured secrets
    const char *senhaConfigurada;
    bool conecta;
};

// GoogleTest prints a failing parameter through PrintTo, so the report shows the case name rather
// than the struct's bytes.
void PrintTo(const CasoSenha &caso, std::ostream *saida)
{
    *saida << caso.nome;
}

// The two markers become the test passwords, and any other text is used as it is.
QString fSenha(const char *texto)
{
    const QString valor = QString::fromUtf8(texto);
    if (valor == QLatin1String("ADM"))
        return TBancoTeste::fSenhaAdministradorTeste();
    if (valor == QLatin1String("ALT"))
        return TBancoTeste::fSenhaAlternativaTeste();
    return valor;
}

class SenhaDoBanco : public ConexaoBanco, public ::testing::WithParamInterface<CasoSenha>
{
};

TEST_P(SenhaDoBanco, PrimeiraTentativaEDepoisASenhaAlternativa)
{
    const CasoSenha caso = GetParam();
    dm.pDesconectar();
    TServidorFirebirdTeste servidor(fSenha(caso.senhaServidor));
    ASSERT_TRUE(servidor.fIniciar()) << servidor.fErro().toStdString();

    TMensagensGravadas mensagens;
    const bool conectou = dm.fConectarBanco(QStringLiteral("REMOTO"), servidor.fServidor(), banco.fPasta(),
                                           fSenha(caso.senhaConfigurada));
    EXPECT_EQ(conectou, caso.conecta);
    EXPECT_EQ(dm.fConectado(), caso.conecta);
    if (caso.conecta) {
        EXPECT_TRUE(mensagens.textos.isEmpty());
    } else {
        ASSERT_EQ(mensagens.textos.size(), 1);
        EXPECT_EQ(mensagens.textos.first(), MensagemConexao);
        EXPECT_EQ(mensagens.tipos.first(), TTipoMensagem::Aviso);
        EXPECT_FALSE(dm.fUltimoErroConexao().isEmpty());
        // Neither test password may show up in the stored error text.
        for (const QString &segredo : {TBancoTeste::fSenhaAdministradorTeste(), TBancoTeste::fSenhaAlternativaTeste()})
            EXPECT_FALSE(dm.fUltimoErroConexao().contains(segredo));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SenhaDoBanco,
    ::testing::Values(CasoSenha{"VaziaUsaAdministrador", "ADM", "", true},
                      CasoSenha{"VaziaCaiNaAlternativa", "ALT", "", true},
                      CasoSenha{"ErradaCaiNaAlternativa", "ALT", "ERRADA", true},
                      CasoSenha{"ConfiguradaCerta", "Sup3r'Secreta", "Sup3r'Secreta", true},
                      CasoSenha{"ConfiguradaNaoVaiParaAdministrador", "ADM", "ERRADA", false},
                      CasoSenha{"NenhumaServe", "outra", "", false}),
    [](const ::testing::TestParamInfo<CasoSenha> &info) { return std::string(info.param.nome); });

TEST_F(ConexaoBanco, BancoQueNaoAbreDaAMensagemEFalso)
{
    TMensagensGravadas mensagens;
    // The empty folder has no KEMPA.GDB, so the local open fails.
    QTemporaryDir vazia;
    ASSERT_TRUE(vazia.isValid());
    const QString pasta = vazia.path() + QLatin1Char('/');

    EXPECT_FALSE(dm.fConectarBanco(QStringLiteral("LOCAL"), QString(), pasta, QString()));
    EXPECT_FALSE(dm.fConectado());
    // Nothing listens on port 1 of the loopback.
    EXPECT_FALSE(dm.fConectarBanco(QStringLiteral("REMOTO"), QStringLiteral("127.0.0.1/1"), pasta, QStringLiteral("x")));
    // The name is set even though the attempt failed.
    EXPECT_EQ(dm.fNomeBanco(), QStringLiteral("127.0.0.1/1:") + pasta + QStringLiteral("KEMPA.GDB"));
    // One warning per failed attempt.
    EXPECT_EQ(mensagens.textos, QStringList({MensagemConexao, MensagemConexao}));

    // A failed attempt leaves a closed connection that can still be used afterwards.
    EXPECT_FALSE(dm.fAbrirProcedimento(QStringLiteral("SpReUser_Uni"), {QStringLiteral("ANA")}));
    ASSERT_TRUE(banco.fConectar());
    EXPECT_TRUE(dm.fConectado());
}

TEST_F(ConexaoBanco, ArquivoQueNaoEhBancoNaoDerrubaOPrograma)
{
    TMensagensGravadas mensagens;
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QFile lixo(pasta.filePath(QStringLiteral("KEMPA.GDB")));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    // 64 KiB of 'x' under the database's file name. Opening it must only return false and warn
    // once.
    lixo.write(QByteArray(64 * 1024, 'x'));
    lixo.close();
    EXPECT_FALSE(dm.fConectarBanco(QStringLiteral("LOCAL"), QString(), pasta.path() + QLatin1Char('/'), QString()));
    EXPECT_EQ(mensagens.textos, QStringList({MensagemConexao}));
}

} // namespace
