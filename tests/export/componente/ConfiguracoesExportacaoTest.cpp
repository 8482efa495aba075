// The stored export settings (parameters "EXCO" of company 0) with their parse rules
// and built-in values, and the component configuration made from them.
#include "ComponenteBancoTeste.h"

#include "common/CaminhoAplicacao.h"
#include "support/QStringGTest.h"
#include "erp/ConfiguracaoTemporaria.h"
#include "erp/TProtecaoDados.h"
#include "export/componente/ConfiguracoesExportacao.h"
#include "export/componente/TConfiguradorCvxReinf.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TDFeSSL.h"

#include <QDir>

#include <optional>

namespace {

// One case of the parameterized read: a setting, the raw text stored for it or none, and the
// QVariant the reader must return.
struct TCasoConfig
{
    const char *nome;
    TConfigCert config;
    // Nothing: no row stored.
    std::optional<QString> guardado;
    // Type matters as much as content. A numeric setting must come back as an int and a text
    // setting as a QString, even when empty.
    QVariant esperado;
};

// Makes gtest print the case name in failure output instead of the struct's bytes.
void PrintTo(const TCasoConfig &caso, std::ostream *os) { *os << caso.nome; }

class LeituraDaConfiguracao : public TTesteComponente, public ::testing::WithParamInterface<TCasoConfig>
{
};

TEST_P(LeituraDaConfiguracao, SegueARegraDoSeuTipo)
{
    const TCasoConfig &caso = GetParam();
    if (caso.guardado) {
        // Stored under company 0, with the code that fCodigoConfigCert gives for the setting.
        ASSERT_TRUE(fConfig(fCodigoConfigCert(caso.config), *caso.guardado));
    }
    // A row of another company is never read.
    ASSERT_TRUE(fParametro(QStringLiteral("EXCO"), fCodigoConfigCert(caso.config), 7, QStringLiteral("3")));
    const QVariant valor = getConfigPadraoComponenteCvxNoBanco(caso.config);
    // Checked before the value, so a result with the right content but the wrong QVariant type
    // still fails.
    EXPECT_EQ(valor.typeId(), caso.esperado.typeId());
    EXPECT_EQ(valor, caso.esperado);
}

// The cases trace the parse rules. Numbers are trimmed (" 5 " gives 5). Text that is not an
// integer falls back to the default ("TLS" gives 0, "2,5" gives 3). Empty or blank text takes the
// default (" " gives version 3). The state code is trimmed and upper-cased (" rj " gives "RJ"),
// and the A3 password mode is upper-cased. Proxy texts come back as stored. The lambda turns each
// case's nome into the test name.
INSTANTIATE_TEST_SUITE_P(
    Configuracoes, LeituraDaConfiguracao,
    ::testing::Values(
        TCasoConfig{"ProtocoloPadrao", TConfigCert::SSLType, std::nullopt, 0},
        TCasoConfig{"ProtocoloGuardado", TConfigCert::SSLType, QStringLiteral(" 5 "), 5},
        TCasoConfig{"ProtocoloQueNaoEhNumero", TConfigCert::SSLType, QStringLiteral("TLS"), 0},
        TCasoConfig{"A1SSLLibPadrao", TConfigCert::A1SSLLib, std::nullopt, 1},
        TCasoConfig{"A1CryptLibPadrao", TConfigCert::A1CryptLib, QStringLiteral(""), 1},
        TCasoConfig{"A1HttpLibPadrao", TConfigCert::A1HttpLib, std::nullopt, 3},
        TCasoConfig{"A1XmlSignLibGuardado", TConfigCert::A1XmlSignLib, QStringLiteral("4"), 4},
        TCasoConfig{"A3SSLibPadrao", TConfigCert::A3SSLib, std::nullopt, 5},
        TCasoConfig{"A3CryptLibPadrao", TConfigCert::A3CryptLib, QStringLiteral("2,5"), 3},
        TCasoConfig{"A3HttpLibPadrao", TConfigCert::A3HttpLib, std::nullopt, 2},
        TCasoConfig{"A3XMLSignLibPadrao", TConfigCert::A3XMLSignLib, std::nullopt, 4},
        TCasoConfig{"VersaoPadrao", TConfigCert::VersaoLayout, std::nullopt, 3},
        TCasoConfig{"VersaoEmBranco", TConfigCert::VersaoLayout, QStringLiteral(" "), 3},
        TCasoConfig{"VersaoGuardada", TConfigCert::VersaoLayout, QStringLiteral("1"), 1},
        TCasoConfig{"Versao103_02GuardadaFica", TConfigCert::VersaoLayout, QStringLiteral("2"), 2},
        TCasoConfig{"UFPadrao", TConfigCert::UFDestino, QStringLiteral("   "), QStringLiteral("SP")},
        TCasoConfig{"UFAparadaEMaiuscula", TConfigCert::UFDestino, QStringLiteral(" rj "), QStringLiteral("RJ")},
        TCasoConfig{"PedirSenhaPadrao", TConfigCert::A3PedirSenha, std::nullopt, QStringLiteral("Cadastro")},
        TCasoConfig{"PedirSenhaMaiuscula", TConfigCert::A3PedirSenha, QStringLiteral("pin"), QStringLiteral("PIN")},
        TCasoConfig{"ProxyHostComoGuardado", TConfigCert::ProxyHost, QStringLiteral("proxy.Escritorio.local"),
                    QStringLiteral("proxy.Escritorio.local")},
        TCasoConfig{"ProxyPortVazio", TConfigCert::ProxyPort, std::nullopt, QString()},
        TCasoConfig{"ProxyUserComoGuardado", TConfigCert::ProxyUser, QStringLiteral("Maria"), QStringLiteral("Maria")},
        TCasoConfig{"ProxyPassEmClaroDeAntes", TConfigCert::ProxyPass, QStringLiteral("antiga"), QStringLiteral("antiga")},
        TCasoConfig{"TipoEmpregadoNaoEhLido", TConfigCert::TipoEmpregado, std::nullopt, QString()},
        TCasoConfig{"EsperaMaximaPadrao", TConfigCert::EsperaMaximaSegundos, std::nullopt, 120},
        TCasoConfig{"EsperaMaximaGuardada", TConfigCert::EsperaMaximaSegundos, QStringLiteral(" 30 "), 30}),
    [](const ::testing::TestParamInfo<TCasoConfig> &info) { return std::string(info.param.nome); });

// Fixture for the tests that read single settings or run the whole component set-up.
class ConfiguracaoExportacao : public TTesteComponente
{
};

TEST_F(ConfiguracaoExportacao, SenhaDoProxyGuardadaProtegidaVoltaEmClaro)
{
    // Lives until the end of the test, so both fProteger and the read below run while it is in
    // place.
    ConfiguracaoTemporaria pasta;
    const auto protegida = TProtecaoDados::fProteger(QStringLiteral("s3gr3do"));
    // fProteger can fail; the result is checked before it is dereferenced.
    ASSERT_TRUE(protegida);
    // Code "16" is the proxy password. A protected value stored there comes back in plain text,
    // with no message.
    ASSERT_TRUE(fConfig(QStringLiteral("16"), *protegida));
    EXPECT_EQ(getConfigPadraoComponenteCvxNoBanco(TConfigCert::ProxyPass).toString(), QStringLiteral("s3gr3do"));
    EXPECT_TRUE(mensagens.textos.isEmpty());
}

TEST_F(ConfiguracaoExportacao, SenhaDoProxyQueNaoSeLeAvisaEFicaVazia)
{
    ConfiguracaoTemporaria pasta;
    auto protegida = TProtecaoDados::fProteger(QStringLiteral("s3gr3do"));
    ASSERT_TRUE(protegida);
    // Altered after it was stored.
    protegida->chop(4);
    protegida->append(QStringLiteral("AAAA"));
    ASSERT_TRUE(fConfig(QStringLiteral("16"), *protegida));
    // On a value that cannot be read, the reader returns an empty password and emits exactly one
    // message that mentions "proxy".
    EXPECT_EQ(getConfigPadraoComponenteCvxNoBanco(TConfigCert::ProxyPass).toString(), QString());
    ASSERT_EQ(mensagens.textos.size(), 1);
    EXPECT_TRUE(mensagens.textos.first().contains(QStringLiteral("proxy")));
}

TEST_F(ConfiguracaoExportacao, PedirSenhaA3SoComPinEmQualquerCaixa)
{
    // With no row stored, the A3 password is not asked for.
    EXPECT_FALSE(getPedirSenhaA3());
    // Only "PIN" counts, in any case and with surrounding spaces trimmed. "PINO" and "Cadastro"
    // both give false.
    for (const auto &[guardado, esperado] : {std::pair{QStringLiteral("PIN"), true}, std::pair{QStringLiteral(" Pin "), true},
                                             std::pair{QStringLiteral("PINO"), false},
                                             std::pair{QStringLiteral("Cadastro"), false}}) {
        // Emptied on each round, so only the code "11" row of that round exists when it is read.
        TBancoTeste::instancia().pEsvaziarTabelas({QStringLiteral("TabReParg")});
        ASSERT_TRUE(fConfig(QStringLiteral("11"), guardado));
        EXPECT_EQ(getPedirSenhaA3(), esperado) << guardado.toStdString();
    }
}

TEST_F(ConfiguracaoExportacao, ComponenteComOsValoresFixosEOsGuardados)
{
    // Environment "1" gives taProducao (checked below). In the next test, "2" gives taHomologacao.
    ASSERT_TRUE(fAmbiente(QStringLiteral("1")));
    // "00" is the destination state: "rj" becomes "RJ", with state code 33.
    ASSERT_TRUE(fConfig(QStringLiteral("00"), QStringLiteral("rj")));
    // "12" is the layout version: "1" gives v1_03_00 here, while nothing stored or an out-of-range
    // "7" gives v2_01_02.
    ASSERT_TRUE(fConfig(QStringLiteral("12"), QStringLiteral("1")));
    ASSERT_TRUE(fConfig(QStringLiteral("13"), QStringLiteral("proxy.local")));
    ASSERT_TRUE(fConfig(QStringLiteral("14"), QStringLiteral("3128")));
    ASSERT_TRUE(fConfig(QStringLiteral("15"), QStringLiteral("maria")));
    ASSERT_TRUE(fConfig(QStringLiteral("16"), QStringLiteral("antiga")));

    TCvxReinf reinf;
    // The component is configured for company 12, and the whole settings tree is then checked
    // field by field.
    TConfiguradorCvxReinf().pConfigurarComponenteCvxReinf(reinf, 12);
    const TConfiguracoesReinf &c = reinf.Configuracoes();
    const QString pasta = fCaminhoAplicacao();
    // The file paths are built from fCaminhoAplicacao, a folder name and the platform separator.
    EXPECT_TRUE(c.Arquivos().Salvar());
    EXPECT_EQ(c.Arquivos().PathSalvar(), pasta + QStringLiteral("docs") + QDir::separator());
    EXPECT_EQ(c.Arquivos().PathSchemas(), pasta + QStringLiteral("Schemas_Reinf") + QDir::separator());
    EXPECT_TRUE(c.Geral().ExibirErroSchema());
    // The emission form, the flags, the alert format and the retry values below are fixed by the
    // set-up, not read from settings.
    EXPECT_EQ(c.Geral().FormaEmissao(), TpcnTipoEmissao::teNormal);
    EXPECT_TRUE(c.Geral().RetirarAcentos());
    EXPECT_TRUE(c.Geral().RetirarEspacos());
    EXPECT_EQ(c.Geral().FormatoAlerta(), QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
    EXPECT_EQ(c.Geral().VersaoDF(), TVersaoReinf::v1_03_00);
    EXPECT_TRUE(c.Geral().Salvar());
    EXPECT_TRUE(c.Geral().ValidarDigest());
    EXPECT_EQ(c.WebServices().UF(), QStringLiteral("RJ"));
    EXPECT_EQ(c.WebServices().UFCodigo(), 33);
    EXPECT_EQ(c.WebServices().Ambiente(), TpcnTipoAmbiente::taProducao);
    EXPECT_FALSE(c.WebServices().Visualizar());
    EXPECT_FALSE(c.WebServices().Salvar());
    EXPECT_FALSE(c.WebServices().AjustaAguardaConsultaRet());
    // Five tries with no interval and a 5000 ms timeout.
    EXPECT_EQ(c.WebServices().Tentativas(), 5);
    EXPECT_EQ(c.WebServices().IntervaloTentativas(), 0);
    EXPECT_EQ(c.WebServices().TimeOut(), 5000);
    EXPECT_EQ(c.WebServices().ProxyHost(), QStringLiteral("proxy.local"));
    EXPECT_EQ(c.WebServices().ProxyPort(), QStringLiteral("3128"));
    EXPECT_EQ(c.WebServices().ProxyUser(), QStringLiteral("maria"));
    EXPECT_EQ(c.WebServices().ProxyPass(), QStringLiteral("antiga"));
    // The proxy reaches the facade that posts.
    EXPECT_EQ(reinf.SSL().ProxyHost(), QStringLiteral("proxy.local"));
    EXPECT_EQ(reinf.SSL().ProxyPass(), QStringLiteral("antiga"));
}

TEST_F(ConfiguracaoExportacao, SemNadaGuardadoRestritaLayout212ESP)
{
    ASSERT_TRUE(fAmbiente(QStringLiteral("2")));
    TCvxReinf reinf;
    // Values another set-up may have left in the tree are overwritten.
    reinf.Configuracoes().WebServices().SetAmbiente(TpcnTipoAmbiente::taProducao);
    reinf.Configuracoes().WebServices().SetUF(QStringLiteral("RS"));
    TConfiguradorCvxReinf().pConfigurarComponenteCvxReinf(reinf, 12);
    EXPECT_EQ(reinf.Configuracoes().Geral().VersaoDF(), TVersaoReinf::v2_01_02);
    EXPECT_EQ(reinf.Configuracoes().WebServices().Ambiente(), TpcnTipoAmbiente::taHomologacao);
    // Nothing stored: the state defaults to "SP" and the proxy host stays empty.
    EXPECT_EQ(reinf.Configuracoes().WebServices().UF(), QStringLiteral("SP"));
    EXPECT_EQ(reinf.Configuracoes().WebServices().ProxyHost(), QString());
}

TEST_F(ConfiguracaoExportacao, VersaoForaDaEnumeracaoTomaOPadrao)
{
    // "7" lies outside the version enumeration, so the default version is used.
    ASSERT_TRUE(fConfig(QStringLiteral("12"), QStringLiteral("7")));
    TCvxReinf reinf;
    TConfiguradorCvxReinf().pConfigurarComponenteCvxReinf(reinf, 12);
    EXPECT_EQ(reinf.Configuracoes().Geral().VersaoDF(), TVersaoReinf::v2_01_02);
}

} // namespace
