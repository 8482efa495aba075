/*
 * Checks TServicosReinfIni, which loads INI text and finds a service URL by environment, service
 * name and layout version. A parameterized table runs lookups against the built-in text or a
 * custom text. It covers exact keys, falling back to the highest version not above the one asked,
 * and then the bare key. Section names match regardless of case, and keys and values are trimmed.
 * Other tests check how the built-in text starts and how many keys it holds. They also check that
 * params take precedence over a file, which takes precedence over the built-in text, and that the
 * version suffix keeps a dot under a comma-decimal locale.
 */
#include "reinf/documents/ConversaoReinf.h"
#include "reinf/transmission/TServicosReinfIni.h"

#include "support/QStringGTest.h"

#include <QFile>

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CasoEndereco
{
    const char *nome;
    const char *ini;        // nullptr: the built-in text
    bool homologacao;
    const char *servico;
    // The version is a double such as 1.32, turned into the key suffix "1.32".
    double versao;
    const char *esperado;
};

const CasoEndereco Casos[] = {
    {"restrita_1_32", nullptr, true, "EnviarLoteEventos", 1.32,
     "https://preprodefdreinf.receita.fazenda.gov.br/WsREINF/RecepcaoLoteReinf.svc"},
    // The production section is stored as "reinf_P" and this value ends with a blank.
    {"producao_1_32", nullptr, false, "EnviarLoteEventos", 1.32,
     "https://reinf.receita.fazenda.gov.br/WsREINF/RecepcaoLoteReinf.svc"},
    {"consulta_restrita_1_30", nullptr, true, "ConsultarLoteEventos", 1.3,
     "https://preprodefdreinf.receita.fazenda.gov.br/ConsultasReinf.svc"},
    {"consulta_producao_1_32", nullptr, false, "ConsultarLoteEventos", 1.32,
     "https://reinf.receita.fazenda.gov.br/WsREINF/ConsultasReinf.svc"},
    {"versao_1_2_sem_chave", nullptr, true, "EnviarLoteEventos", 1.2, ""},
    {"fallback_1_30", "[Reinf_H]\nEnviarLoteEventos_1.30=https://a/130\n", true, "EnviarLoteEventos", 1.32,
     "https://a/130"},
    // An empty exact key starts the search, in which that same key is the best match.
    {"chave_vazia_continua_vazia", "[Reinf_H]\nEnviarLoteEventos_1.30=https://a/130\nEnviarLoteEventos_1.32=\n",
     true, "EnviarLoteEventos", 1.32, ""},
    {"chave_vazia_acima_cai_para_menor",
     "[Reinf_H]\nEnviarLoteEventos_1.30=https://a/130\nEnviarLoteEventos_1.32=\n", true, "EnviarLoteEventos", 1.31,
     "https://a/130"},
    {"so_versoes_maiores_chave_nua",
     "[Reinf_H]\nEnviarLoteEventos_1.40=https://a/140\nEnviarLoteEventos=https://a/nua\n", true,
     "EnviarLoteEventos", 1.32, "https://a/nua"},
    {"maior_nao_acima_virgula",
     "[REINF_h]\nEnviarLoteEventos_1,10=https://a/110\nEnviarLoteEventos_1.31=https://a/131\n"
     "EnviarLoteEventos_1.20=https://a/120\n",
     true, "EnviarLoteEventos", 1.32, "https://a/131"},
    {"empate_fica_o_primeiro",
     "[Reinf_H]\nEnviarLoteEventos_1.3=https://a/primeiro\nEnviarLoteEventos_1.30=https://a/segundo\n", true,
     "EnviarLoteEventos", 1.32, "https://a/primeiro"},
    {"zero_e_texto_ignorados",
     "[Reinf_H]\nEnviarLoteEventos_0=https://a/zero\nEnviarLoteEventos_x=https://a/x\n"
     "EnviarLoteEventos=https://a/nua\n",
     true, "EnviarLoteEventos", 1.32, "https://a/nua"},
    {"outra_secao_nao_serve", "[Reinf_P]\nEnviarLoteEventos_1.32=https://a/p\n", true, "EnviarLoteEventos",
     1.32, ""},
    {"valores_aparados", "[reinf_p]\n  EnviarLoteEventos_1.32 =   https://a/p   \n", false,
     "EnviarLoteEventos", 1.32, "https://a/p"},
};

class EnderecoServico : public ::testing::TestWithParam<CasoEndereco> {};

TEST_P(EnderecoServico, LocalizaPelaVersaoComFallbacks)
{
    const CasoEndereco &caso = GetParam();
    TServicosReinfIni ini;
    // A null ini loads the built-in text, through pCarregar with no params and no file path.
    if (caso.ini)
        ini.pCarregarTexto(QString::fromUtf8(caso.ini));
    else
        ini.pCarregar({}, QString());
    EXPECT_EQ(ini.fLocalizarUrl(caso.homologacao, QString::fromLatin1(caso.servico), caso.versao),
              QString::fromUtf8(caso.esperado));
}

INSTANTIATE_TEST_SUITE_P(Casos, EnderecoServico, ::testing::ValuesIn(Casos),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(ServicosReinfIni, TextoEmbutidoComecaPeloComentarioEVersoesDoLayout)
{
    const QString texto = TServicosReinfIni::fTextoEmbutido();
    EXPECT_TRUE(texto.startsWith(QStringLiteral(";;;;;;;;;;;;;; ENDERECOS DO Reinf ;;;;;;;;;;;;;;;;")));
    TServicosReinfIni ini;
    ini.pCarregarTexto(texto);
    // Each environment section holds four keys. Asking for REINF_P also shows section lookup
    // ignores case.
    EXPECT_EQ(ini.fChaves(QStringLiteral("Reinf_H")).size(), 4);
    EXPECT_EQ(ini.fChaves(QStringLiteral("REINF_P")).size(), 4);
}

TEST(ServicosReinfIni, ParamsVencemArquivoQueVenceEmbutido)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("CvxReinfServicos.ini"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Reinf_H]\r\nEnviarLoteEventos_1.32=https://arquivo/envio\r\n");
    f.close();

    TServicosReinfIni comParams;
    // Params are given as INI lines and override the file's value for the same key.
    comParams.pCarregar({QStringLiteral("[Reinf_H]"), QStringLiteral("EnviarLoteEventos_1.32=https://params/envio")},
                        arquivo);
    EXPECT_EQ(comParams.fLocalizarUrl(true, QStringLiteral("EnviarLoteEventos"), 1.32),
              QStringLiteral("https://params/envio"));

    TServicosReinfIni comArquivo;
    comArquivo.pCarregar({}, arquivo);
    EXPECT_EQ(comArquivo.fLocalizarUrl(true, QStringLiteral("EnviarLoteEventos"), 1.32),
              QStringLiteral("https://arquivo/envio"));

    TServicosReinfIni semArquivo;
    // A file that does not exist leaves the built-in text in use.
    semArquivo.pCarregar({}, pasta.filePath(QStringLiteral("nao-existe.ini")));
    EXPECT_EQ(semArquivo.fLocalizarUrl(true, QStringLiteral("EnviarLoteEventos"), 1.32),
              QStringLiteral("https://preprodefdreinf.receita.fazenda.gov.br/WsREINF/RecepcaoLoteReinf.svc"));
}

TEST(ServicosReinfIni, SufixoDaVersaoIgnoraALocalidade)
{
    // The default-constructed QLocale captures the current default so it can be restored at the
    // end, keeping the pt_BR default from affecting later tests in the same process.
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // pt_BR uses a decimal comma, yet the suffix still comes out with a dot.
    EXPECT_EQ(TServicosReinfIni::fSufixoVersao(fVersaoReinfParaDbl(TVersaoReinf::v1_03_02)), QStringLiteral("1.32"));
    EXPECT_EQ(TServicosReinfIni::fSufixoVersao(fVersaoReinfParaDbl(TVersaoReinf::v1_03_00)), QStringLiteral("1.30"));
    EXPECT_EQ(TServicosReinfIni::fSufixoVersao(fVersaoReinfParaDbl(TVersaoReinf::v1_02_00)), QStringLiteral("1.20"));
    QLocale::setDefault(anterior);
}

} // namespace
