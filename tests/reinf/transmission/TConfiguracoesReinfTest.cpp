/*
 * Tests the Reinf component's settings tree through Qt object names and properties. The helpers
 * find a direct child by name and read or write one of its properties, and they throw when a
 * child, a property or a write is missing. One table gives each setting with its default and
 * another value; it drives both the default check and the Assign copy. Other tests cover the
 * tree's names and order, the owner rule, the hand-over of values to the SSL object, SSLLib's link
 * to the three roles and the normalising of UF, serial number and folders.
 */
#include "common/CaminhoAplicacao.h"
#include "support/QStringGTest.h"
#include "reinf/transmission/ECvxDFeException.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TDFeSSL.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <functional>
#include <vector>

namespace {

// Only direct children count; a missing child throws instead of giving a null reference.
QObject &fSubObjeto(TCvxReinf &reinf, const char *nome)
{
    QObject *sub = reinf.Configuracoes().findChild<QObject *>(QLatin1String(nome), Qt::FindDirectChildrenOnly);
    if (!sub)
        throw std::runtime_error(std::string("sub-objeto ausente: ") + nome);
    return *sub;
}

// property() gives an invalid QVariant for an unknown name, which becomes an exception so a
// renamed setting fails loudly.
QVariant fLer(TCvxReinf &reinf, const char *sub, const char *nome)
{
    const QVariant v = fSubObjeto(reinf, sub).property(nome);
    if (!v.isValid())
        throw std::runtime_error(std::string("configuração ausente: ") + sub + "." + nome);
    return v;
}

// setProperty returns false when the name is not a declared writable property (Qt would then add a
// dynamic one), so a misspelt name throws.
void pEscrever(TCvxReinf &reinf, const char *sub, const char *nome, const QVariant &valor)
{
    if (!fSubObjeto(reinf, sub).setProperty(nome, valor))
        throw std::runtime_error(std::string("configuração não gravável: ") + sub + "." + nome);
}

struct TConfiguracaoCaso
{
    const char *Sub;
    const char *Nome;
    QVariant Padrao;
    QVariant Outro;  // a value other than the default, for the copy and the by-name writes
};

// Every setting of the tree by name, with its default and another value.
std::vector<TConfiguracaoCaso> fTabela()
{
    // The folder defaults are built on the application path read at run time.
    const QString app = fCaminhoAplicacao();
    // Enum values go in through QVariant::fromValue so they compare with the property's QVariant
    // of the same type.
    return {
        {"GeralConf", "SSLLib", QVariant::fromValue(TSSLLib::libNone), QVariant::fromValue(TSSLLib::libCustom)},
        {"GeralConf", "SSLCryptLib", QVariant::fromValue(TSSLCryptLib::cryNone), QVariant::fromValue(TSSLCryptLib::cryOpenSSL)},
        {"GeralConf", "SSLHttpLib", QVariant::fromValue(TSSLHttpLib::httpNone), QVariant::fromValue(TSSLHttpLib::httpOpenSSL)},
        {"GeralConf", "SSLXmlSignLib", QVariant::fromValue(TSSLXmlSignLib::xsNone), QVariant::fromValue(TSSLXmlSignLib::xsXmlSec)},
        {"GeralConf", "Salvar", true, false},
        {"GeralConf", "ExibirErroSchema", true, false},
        {"GeralConf", "VersaoDF", QVariant::fromValue(TVersaoReinf::v1_03_00), QVariant::fromValue(TVersaoReinf::v1_03_02)},
        {"GeralConf", "IdContribuinte", QString(), QStringLiteral("11222333000181")},
        {"GeralConf", "TipoContribuinte", QVariant::fromValue(TContribuinte::tcPessoaJuridica),
         QVariant::fromValue(TContribuinte::tcPessoaFisica)},
        {"GeralConf", "IdTransmissor", QString(), QStringLiteral("12345678901")},
        {"GeralConf", "FormaEmissao", QVariant::fromValue(TpcnTipoEmissao::teNormal),
         QVariant::fromValue(TpcnTipoEmissao::teContingencia)},
        {"GeralConf", "FormatoAlerta", QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."),
         QStringLiteral("%MSG%")},
        {"GeralConf", "RetirarAcentos", true, false},
        {"GeralConf", "RetirarEspacos", true, false},
        {"GeralConf", "IdentarXML", false, true},
        {"GeralConf", "ValidarDigest", true, false},
        {"WebServicesConf", "Ambiente", QVariant::fromValue(TpcnTipoAmbiente::taHomologacao),
         QVariant::fromValue(TpcnTipoAmbiente::taProducao)},
        {"WebServicesConf", "UF", QStringLiteral("SP"), QStringLiteral("RJ")},
        {"WebServicesConf", "Visualizar", false, true},
        {"WebServicesConf", "Salvar", false, true},
        {"WebServicesConf", "TimeOut", 5000, 12000},
        {"WebServicesConf", "TimeOutPorThread", false, true},
        {"WebServicesConf", "SSLType", QVariant::fromValue(TSSLType::LT_all), QVariant::fromValue(TSSLType::LT_TLSv1_2)},
        {"WebServicesConf", "ProxyHost", QString(), QStringLiteral("proxy.local")},
        {"WebServicesConf", "ProxyPort", QString(), QStringLiteral("3128")},
        {"WebServicesConf", "ProxyUser", QString(), QStringLiteral("usuario")},
        {"WebServicesConf", "ProxyPass", QString(), QStringLiteral("segredo-proxy")},
        {"WebServicesConf", "Params", QStringList(), QStringList{QStringLiteral("[Reinf_H]")}},
        {"WebServicesConf", "ResourceName", QStringLiteral("CvxReinfServicos"), QStringLiteral("OutroRecurso")},
        {"WebServicesConf", "Tentativas", 5, 2},
        {"WebServicesConf", "IntervaloTentativas", 1000, 300},
        {"WebServicesConf", "AguardarConsultaRet", 0, 10},
        {"WebServicesConf", "AjustaAguardaConsultaRet", false, true},
        {"CertificadosConf", "ArquivoPFX", QString(), QStringLiteral("/certs/a1.pfx")},
        {"CertificadosConf", "DadosPFX", QByteArray(), QByteArray("dados-pfx")},
        {"CertificadosConf", "NumeroSerie", QString(), QStringLiteral("0A1B")},
        {"CertificadosConf", "Senha", QByteArray(), QByteArray("senha-pfx")},
        {"CertificadosConf", "VerificarValidade", true, false},
        {"ArquivosConf", "Salvar", true, false},
        {"ArquivosConf", "PathSalvar", QString(app + QStringLiteral("Docs/")), QStringLiteral("/tmp/corvex-docs/")},
        {"ArquivosConf", "PathSchemas", QString(app + QStringLiteral("Schemas/")), QStringLiteral("/tmp/corvex-schemas/")},
        {"ArquivosConf", "IniServicos", QString(app + QStringLiteral("CvxReinfServicos.ini")), QStringLiteral("/tmp/servicos.ini")},
    };
}

// Gives names such as "GeralConf.SSLLib" for the failure messages.
std::string fNomeCaso(const TConfiguracaoCaso &c)
{
    return std::string(c.Sub) + "." + c.Nome;
}

} // namespace

// A fresh component must hold every default in the table.
TEST(TConfiguracoesReinf, EverySettingStartsWithItsDefault)
{
    TCvxReinf reinf;
    for (const TConfiguracaoCaso &c : fTabela())
        EXPECT_EQ(fLer(reinf, c.Sub, c.Nome), c.Padrao) << fNomeCaso(c);
    // With the default UF of SP, the code is 35.
    EXPECT_EQ(reinf.Configuracoes().WebServices().UFCodigo(), 35);
}

TEST(TConfiguracoesReinf, TreeHasItsNamesOrderAndSection)
{
    TCvxReinf reinf;
    TConfiguracoesReinf &conf = reinf.Configuracoes();
    EXPECT_EQ(conf.objectName(), QStringLiteral("Configuracoes"));
    EXPECT_EQ(conf.parent(), &reinf);
    EXPECT_EQ(conf.SessaoIni(), QStringLiteral("Reinf"));
    QStringList nomes;
    // children() keeps creation order, so the list checks that the sub-objects are made in the
    // order Geral, WebServices, Certificados, Arquivos.
    for (QObject *filho : conf.children())
        nomes << filho->objectName();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("GeralConf"), QStringLiteral("WebServicesConf"),
                                  QStringLiteral("CertificadosConf"), QStringLiteral("ArquivosConf")}));
    // The typed getters must return the very objects the name lookup finds.
    EXPECT_EQ(&conf.Geral(), &fSubObjeto(reinf, "GeralConf"));
    EXPECT_EQ(&conf.Arquivos(), &fSubObjeto(reinf, "ArquivosConf"));
    EXPECT_EQ(reinf.GetNomeModeloDFe(), QStringLiteral("Reinf"));
}

TEST(TConfiguracoesReinf, OwnerMustBeAComponentOfTheFamily)
{
    QObject outro;
    // Both a plain QObject and null must be refused with the same ECvxDFeException message.
    for (QObject *dono : {&outro, static_cast<QObject *>(nullptr)}) {
        try {
            TConfiguracoesReinf conf(dono);
            ADD_FAILURE() << "aceitou um dono que não é TCvxDFe";
        } catch (const ECvxDFeException &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Owner de TConfiguracoes deve ser do tipo TCvxDFe"));
        }
    }
    // A refused construction must leave nothing parented to outro.
    EXPECT_TRUE(outro.children().isEmpty());

    TCvxReinf reinf;
    // A second tree on a real component still gets its own defaults.
    TConfiguracoesReinf segunda(&reinf);
    EXPECT_EQ(segunda.WebServices().ResourceName(), QStringLiteral("CvxReinfServicos"));
}

TEST(TConfiguracoesReinf, AssignCopiesTheWholeTreeAndPassesItToTheFacade)
{
    TCvxReinf origem;
    TCvxReinf destino;
    const auto tabela = fTabela();
    // Every setting is written by name with the table's other value.
    for (const TConfiguracaoCaso &c : tabela)
        pEscrever(origem, c.Sub, c.Nome, c.Outro);
    // Writing a role recomputes SSLLib, the file empties the data, the serial empties it too:
    // put back the values the table means before copying.
    origem.Configuracoes().Geral().SetSSLLib(TSSLLib::libCustom);
    origem.Configuracoes().Certificados().SetDadosPFX(QByteArray("dados-pfx"));

    // Assign must copy every value and also pass the copies on to destino's SSL object.
    destino.Configuracoes().Assign(origem.Configuracoes());

    for (const TConfiguracaoCaso &c : tabela)
        EXPECT_EQ(fLer(destino, c.Sub, c.Nome), c.Outro) << fNomeCaso(c);
    // RJ was copied, giving code 33.
    EXPECT_EQ(destino.Configuracoes().WebServices().UFCodigo(), 33);

    const TDFeSSL &ssl = destino.SSL();
    // libCustom and the three roles arrive together, so the copy must not recompute SSLLib from
    // the roles.
    EXPECT_EQ(ssl.SSLLib(), TSSLLib::libCustom);
    EXPECT_EQ(ssl.SSLCryptLib(), TSSLCryptLib::cryOpenSSL);
    EXPECT_EQ(ssl.SSLHttpLib(), TSSLHttpLib::httpOpenSSL);
    EXPECT_EQ(ssl.SSLXmlSignLib(), TSSLXmlSignLib::xsXmlSec);
    EXPECT_EQ(ssl.SSLType(), TSSLType::LT_TLSv1_2);
    EXPECT_EQ(ssl.TimeOut(), 12000);
    EXPECT_EQ(ssl.ProxyHost(), QStringLiteral("proxy.local"));
    EXPECT_EQ(ssl.ProxyPass(), QStringLiteral("segredo-proxy"));
    EXPECT_EQ(ssl.ArquivoPFX(), QStringLiteral("/certs/a1.pfx"));
    EXPECT_EQ(ssl.DadosPFX(), QByteArray("dados-pfx"));
    EXPECT_EQ(ssl.NumeroSerie(), QStringLiteral("0A1B"));
    EXPECT_EQ(ssl.Senha(), QByteArray("senha-pfx"));
}

// Each value must differ on the SSL object before the write and match after it, so a value already
// in place cannot pass by chance.
TEST(TConfiguracoesReinf, SettingsPassToTheFacadeWhenSet)
{
    struct TRepasse
    {
        const char *Sub;
        const char *Nome;
        QVariant Valor;
        std::function<QVariant(const TDFeSSL &)> NoSSL;
    };
    const std::vector<TRepasse> casos{
        {"WebServicesConf", "SSLType", QVariant::fromValue(TSSLType::LT_TLSv1),
         [](const TDFeSSL &s) { return QVariant::fromValue(s.SSLType()); }},
        {"WebServicesConf", "TimeOut", 750, [](const TDFeSSL &s) { return QVariant(s.TimeOut()); }},
        {"WebServicesConf", "ProxyHost", QStringLiteral("10.0.0.1"), [](const TDFeSSL &s) { return QVariant(s.ProxyHost()); }},
        {"WebServicesConf", "ProxyPort", QStringLiteral("8080"), [](const TDFeSSL &s) { return QVariant(s.ProxyPort()); }},
        {"WebServicesConf", "ProxyUser", QStringLiteral("u"), [](const TDFeSSL &s) { return QVariant(s.ProxyUser()); }},
        {"WebServicesConf", "ProxyPass", QStringLiteral("p"), [](const TDFeSSL &s) { return QVariant(s.ProxyPass()); }},
        {"CertificadosConf", "ArquivoPFX", QStringLiteral("/x/a.pfx"), [](const TDFeSSL &s) { return QVariant(s.ArquivoPFX()); }},
        {"CertificadosConf", "DadosPFX", QByteArray("pfx"), [](const TDFeSSL &s) { return QVariant(s.DadosPFX()); }},
        {"CertificadosConf", "Senha", QByteArray("1234"), [](const TDFeSSL &s) { return QVariant(s.Senha()); }},
        {"CertificadosConf", "NumeroSerie", QStringLiteral("ABCD"), [](const TDFeSSL &s) { return QVariant(s.NumeroSerie()); }},
        {"GeralConf", "SSLCryptLib", QVariant::fromValue(TSSLCryptLib::cryWinCrypt),
         [](const TDFeSSL &s) { return QVariant::fromValue(s.SSLCryptLib()); }},
        {"GeralConf", "SSLHttpLib", QVariant::fromValue(TSSLHttpLib::httpWinINet),
         [](const TDFeSSL &s) { return QVariant::fromValue(s.SSLHttpLib()); }},
        {"GeralConf", "SSLXmlSignLib", QVariant::fromValue(TSSLXmlSignLib::xsLibXml2),
         [](const TDFeSSL &s) { return QVariant::fromValue(s.SSLXmlSignLib()); }},
    };
    TCvxReinf reinf;
    for (const TRepasse &c : casos) {
        EXPECT_NE(c.NoSSL(reinf.SSL()), c.Valor) << c.Nome;
        pEscrever(reinf, c.Sub, c.Nome, c.Valor);
        EXPECT_EQ(c.NoSSL(reinf.SSL()), c.Valor) << c.Nome;
    }
}

TEST(TConfiguracoesReinf, NewComponentHandsItsTreeToTheFacade)
{
    TCvxReinf reinf;
    const TDFeSSL &ssl = reinf.SSL();
    TConfiguracoesReinf &conf = reinf.Configuracoes();
    // The SHA-256 digest is on the SSL object even though no setting in the table sets it.
    EXPECT_EQ(ssl.SSLDgst(), TSSLDgst::dgstSHA256);
    EXPECT_EQ(ssl.SSLLib(), conf.Geral().SSLLib());
    EXPECT_EQ(ssl.SSLCryptLib(), conf.Geral().SSLCryptLib());
    EXPECT_EQ(ssl.SSLHttpLib(), conf.Geral().SSLHttpLib());
    EXPECT_EQ(ssl.SSLXmlSignLib(), conf.Geral().SSLXmlSignLib());
    EXPECT_EQ(ssl.SSLType(), conf.WebServices().SSLType());
    EXPECT_EQ(ssl.TimeOut(), conf.WebServices().TimeOut());
    EXPECT_EQ(ssl.ProxyHost(), conf.WebServices().ProxyHost());
    EXPECT_EQ(ssl.ArquivoPFX(), conf.Certificados().ArquivoPFX());
    EXPECT_EQ(ssl.NumeroSerie(), conf.Certificados().NumeroSerie());
    // A new component goes to restricted production with layout 1.3.
    EXPECT_EQ(conf.WebServices().Ambiente(), TpcnTipoAmbiente::taHomologacao);
    EXPECT_EQ(conf.Geral().VersaoDF(), TVersaoReinf::v1_03_00);
}

// Each preset fills the three roles and passes them to the SSL object. Switching to libCustom
// keeps the roles, and setting a role that matches the row again restores the preset.
TEST(TConfiguracoesReinf, SSLLibSetsTheRolesAndIsRecomputedFromThem)
{
    struct TLinha
    {
        TSSLLib Lib;
        TSSLCryptLib Crypt;
        TSSLHttpLib Http;
        TSSLXmlSignLib Xs;
    };
    const TLinha linhas[]{
        {TSSLLib::libOpenSSL, TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsXmlSec},
        {TSSLLib::libCapicom, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpWinINet, TSSLXmlSignLib::xsMsXmlCapicom},
        {TSSLLib::libCapicomSoap, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpIndy, TSSLXmlSignLib::xsMsXmlCapicom},
        {TSSLLib::libWinCrypt, TSSLCryptLib::cryWinCrypt, TSSLHttpLib::httpWinHttp, TSSLXmlSignLib::xsLibXml2},
        {TSSLLib::libNone, TSSLCryptLib::cryNone, TSSLHttpLib::httpNone, TSSLXmlSignLib::xsNone},
    };
    TCvxReinf reinf;
    TGeralConfReinf &geral = reinf.Configuracoes().Geral();
    for (const TLinha &l : linhas) {
        // The enum's integer value labels each failure.
        const int n = static_cast<int>(l.Lib);
        geral.SetSSLLib(l.Lib);
        EXPECT_EQ(geral.SSLCryptLib(), l.Crypt) << n;
        EXPECT_EQ(geral.SSLHttpLib(), l.Http) << n;
        EXPECT_EQ(geral.SSLXmlSignLib(), l.Xs) << n;
        EXPECT_EQ(reinf.SSL().SSLCryptLib(), l.Crypt) << n;
        EXPECT_EQ(reinf.SSL().SSLHttpLib(), l.Http) << n;
        EXPECT_EQ(reinf.SSL().SSLXmlSignLib(), l.Xs) << n;

        // libCustom keeps the roles; a role set directly brings the row back.
        geral.SetSSLLib(TSSLLib::libCustom);
        EXPECT_EQ(geral.SSLCryptLib(), l.Crypt) << n;
        EXPECT_EQ(reinf.SSL().SSLLib(), TSSLLib::libCustom) << n;
        geral.SetSSLXmlSignLib(l.Xs);
        EXPECT_EQ(geral.SSLLib(), l.Lib) << n;
    }

    // WinCrypt roles with xsMsXml match no row, so SSLLib becomes libCustom while the other roles
    // stay; putting xsLibXml2 back matches the libWinCrypt row.
    geral.SetSSLLib(TSSLLib::libWinCrypt);
    geral.SetSSLXmlSignLib(TSSLXmlSignLib::xsMsXml);
    EXPECT_EQ(geral.SSLLib(), TSSLLib::libCustom);
    EXPECT_EQ(geral.SSLCryptLib(), TSSLCryptLib::cryWinCrypt);
    EXPECT_EQ(reinf.SSL().SSLXmlSignLib(), TSSLXmlSignLib::xsMsXml);
    geral.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    EXPECT_EQ(geral.SSLLib(), TSSLLib::libWinCrypt);
}

TEST(TConfiguracoesReinf, ValuesAreNormalisedWhenSetOrRead)
{
    TCvxReinf reinf;
    TConfiguracoesReinf &conf = reinf.Configuracoes();

    struct TUF { const char *Valor; const char *UF; int Codigo; };
    // Case and blanks are fixed, and an unknown or empty code leaves the UF as it was: XX and an
    // empty string keep SP, and SPX after DF keeps DF.
    for (const TUF &c : {TUF{"XX", "SP", 35}, TUF{"", "SP", 35}, TUF{"RJ", "RJ", 33}, TUF{" mg ", "MG", 31},
                         TUF{"DF", "DF", 53}, TUF{"SPX", "DF", 53}}) {
        conf.WebServices().SetUF(QString::fromLatin1(c.Valor));
        EXPECT_EQ(conf.WebServices().UF(), QString::fromLatin1(c.UF)) << c.Valor;
        EXPECT_EQ(conf.WebServices().UFCodigo(), c.Codigo) << c.Valor;
    }

    // Blanks and tabs are removed and letters upper-cased, both in the tree and on the SSL object.
    conf.Certificados().SetNumeroSerie(QStringLiteral(" 0a 1b\tc3 ff "));
    EXPECT_EQ(conf.Certificados().NumeroSerie(), QStringLiteral("0A1BC3FF"));
    EXPECT_EQ(reinf.SSL().NumeroSerie(), QStringLiteral("0A1BC3FF"));

    struct TPasta { const char *Nome; const char *Valor; const char *Lido; };
    // Blanks are trimmed from both ends and a '/' is added when missing.
    for (const TPasta &c : {TPasta{"PathSalvar", " /tmp/docs", "/tmp/docs/"},
                            TPasta{"PathSalvar", "/tmp/docs/  ", "/tmp/docs/"},
                            TPasta{"PathSchemas", "\t/opt/schemas", "/opt/schemas/"}}) {
        pEscrever(reinf, "ArquivosConf", c.Nome, QString::fromLatin1(c.Valor));
        EXPECT_EQ(fLer(reinf, "ArquivosConf", c.Nome).toString(), QString::fromLatin1(c.Lido)) << c.Valor;
    }
    // An emptied folder takes its default again.
    conf.Arquivos().SetPathSalvar(QString());
    // The default comes from the application path followed by "Docs/".
    EXPECT_EQ(conf.Arquivos().PathSalvar(), fCaminhoAplicacao() + QStringLiteral("Docs/"));
}

// Setting the same file again keeps the data; only a different file or a serial number empties it,
// both in the tree and on the SSL object.
TEST(TConfiguracoesReinf, ANewFileOrSerialEmptiesThePfxData)
{
    TCvxReinf reinf;
    TCertificadosConf &cert = reinf.Configuracoes().Certificados();
    cert.SetArquivoPFX(QStringLiteral("/a.pfx"));
    cert.SetDadosPFX(QByteArray("dados"));
    cert.SetArquivoPFX(QStringLiteral("/a.pfx"));
    EXPECT_EQ(cert.DadosPFX(), QByteArray("dados"));
    cert.SetArquivoPFX(QStringLiteral("/b.pfx"));
    EXPECT_TRUE(cert.DadosPFX().isEmpty());
    EXPECT_TRUE(reinf.SSL().DadosPFX().isEmpty());
    cert.SetDadosPFX(QByteArray("dados"));
    cert.SetNumeroSerie(QStringLiteral("01"));
    EXPECT_TRUE(cert.DadosPFX().isEmpty());
    EXPECT_TRUE(reinf.SSL().DadosPFX().isEmpty());
}
