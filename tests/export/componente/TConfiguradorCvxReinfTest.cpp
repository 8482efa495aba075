// The certificate set-up from the company's record or its proxy's, with the test
// certificates (a PKCS#12 file and a SoftHSM token), the A3 wait through the message
// interface, the contributor's identification and the software house.
#include "ComponenteBancoTeste.h"

#include "support/QStringGTest.h"
#include "common/SegredosSistema.h"
#include "erp/ConfiguracaoTemporaria.h"
#include "export/componente/TConfiguradorCvxReinf.h"
#include "reinf/documents/ECvxReinfException.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TDFeSSL.h"
#include "support/CertificadosTeste.h"

#include <QFile>

#include <functional>

namespace {

// The company code used by every test. SetUp creates it with CnpjEmpresa.
constexpr int Empresa = 12;
const QString CnpjEmpresa = QStringLiteral("45997418000153");
const QString CpfValido = QStringLiteral("52998224725");
// A serial that the test token does not hold, so the A3 wait sees the certificate as not
// connected.
const QString SerieAusente = QStringLiteral("0A0B0C0D");

// Runs the action and returns the ECvxReinfException message. If nothing is thrown it returns an
// empty string, so an empty result means success. Other exception types pass through.
QString fFalha(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const ECvxReinfException &e) {
        return e.Mensagem();
    }
    return QString();
}

class ConfiguradorCvxReinf : public TTesteComponente
{
protected:
    void SetUp() override
    {
        TTesteComponente::SetUp();
        // If the base fixture already failed fatally, the environment is left untouched, so
        // TearDown has nothing to restore.
        if (HasFatalFailure())
            return;
        // Saved here and restored in TearDown, so a test that points the variable elsewhere, as
        // the A3 wait tests do, leaves no trace.
        m_modulo = qgetenv("CORVEX_PKCS11_MODULE");
        qputenv("CORVEX_PKCS11_MODULE", fCertificadosTeste().moduloPkcs11.toLocal8Bit());
        ASSERT_TRUE(fEmpresa(Empresa, QStringLiteral("Empresa Teste"), CnpjEmpresa));
    }
    void TearDown() override
    {
        // A null saved value means the variable is unset again; otherwise the saved value is put
        // back.
        if (m_modulo.isNull())
            qunsetenv("CORVEX_PKCS11_MODULE");
        else
            qputenv("CORVEX_PKCS11_MODULE", m_modulo);
        TTesteComponente::TearDown();
    }
    // Shorthand for the shared test certificates.
    static const TCertificadosTeste &c() { return fCertificadosTeste(); }
    static bool fA1DaEmpresa(const QString &senha = fCertificadosTeste().a1Valido.senha)
    {
        // Model 1 record for the company: the test PFX, no serial, and the given password. The
        // identification cases pass a wrong password so that the file does not open.
        return fCertificadoEmpresa(Empresa, 1, c().a1Valido.pfx, QString(), senha);
    }
    static bool fA3DoProcuradorDeTodas(const QString &serie = fCertificadosTeste().serieA3,
                                       const QString &inscricao = fCertificadosTeste().a3Cnpj)
    {
        // The company record is model 3 with empty fields, which sends the set-up to the proxy.
        // The proxy row under company 0 applies to every company and holds model 2 with serial,
        // PIN and registration.
        return fCertificadoEmpresa(Empresa, 3, QString(), QString(), QString())
               && fCertificadoProcurador(0, 2, QString(), serie, c().pinA3, inscricao);
    }

private:
    QByteArray m_modulo;
};

TEST_F(ConfiguradorCvxReinf, A1DaEmpresaComAsBibliotecasPadrao)
{
    ASSERT_TRUE(fA1DaEmpresa());
    TCvxReinf reinf;
    // With no library settings stored, these are the defaults for an A1.
    TConfiguradorCvxReinf().pConfigurarCertificacao(reinf, Empresa);
    const TConfiguracoesReinf &conf = reinf.Configuracoes();
    EXPECT_EQ(conf.Geral().SSLLib(), TSSLLib::libOpenSSL);
    EXPECT_EQ(conf.Geral().SSLCryptLib(), TSSLCryptLib::cryOpenSSL);
    EXPECT_EQ(conf.Geral().SSLHttpLib(), TSSLHttpLib::httpOpenSSL);
    EXPECT_EQ(conf.Geral().SSLXmlSignLib(), TSSLXmlSignLib::xsXmlSec);
    EXPECT_EQ(conf.WebServices().SSLType(), TSSLType::LT_all);
    EXPECT_TRUE(conf.Certificados().VerificarValidade());
    EXPECT_EQ(reinf.SSL().SSLDgst(), TSSLDgst::dgstSHA256);
    EXPECT_EQ(conf.Certificados().ArquivoPFX(), c().a1Valido.pfx);
    EXPECT_EQ(conf.Certificados().Senha(), c().a1Valido.senha.toUtf8());
    // An A1 is loaded when it first signs: the facade reads the company's file.
    EXPECT_FALSE(reinf.SSL().CertificadoLido());
    reinf.SSL().CarregarCertificado();
    EXPECT_EQ(reinf.SSL().CertCNPJ(), c().a1Valido.cnpj);
    EXPECT_EQ(reinf.SSL().CertTipo(), TSSLTipoCertificado::tpcA1);
}

TEST_F(ConfiguradorCvxReinf, A1ComAsBibliotecasGuardadas)
{
    ASSERT_TRUE(fA1DaEmpresa());
    // Stored codes: "01" = 5 gives LT_TLSv1_2, "03" = 3 gives cryWinCrypt, "04" = 2 gives
    // httpWinHttp, "05" = 4 gives xsLibXml2.
    ASSERT_TRUE(fConfig(QStringLiteral("01"), QStringLiteral("5")));
    ASSERT_TRUE(fConfig(QStringLiteral("03"), QStringLiteral("3")));
    ASSERT_TRUE(fConfig(QStringLiteral("04"), QStringLiteral("2")));
    ASSERT_TRUE(fConfig(QStringLiteral("05"), QStringLiteral("4")));
    TCvxReinf reinf;
    TConfiguradorCvxReinf().pConfigurarCertificacao(reinf, Empresa);
    const TConfiguracoesReinf &conf = reinf.Configuracoes();
    EXPECT_EQ(conf.WebServices().SSLType(), TSSLType::LT_TLSv1_2);
    EXPECT_EQ(conf.Geral().SSLCryptLib(), TSSLCryptLib::cryWinCrypt);
    EXPECT_EQ(conf.Geral().SSLHttpLib(), TSSLHttpLib::httpWinHttp);
    EXPECT_EQ(conf.Geral().SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
    // The shortcut is recomputed from the three roles.
    EXPECT_EQ(conf.Geral().SSLLib(), TSSLLib::libWinCrypt);
    // The platform-store role still reads the company's PKCS#12 file.
    reinf.SSL().CarregarCertificado();
    EXPECT_EQ(reinf.SSL().CertCNPJ(), c().a1Valido.cnpj);
    // A1 keeps its libraries when the batch is about to be posted.
    TConfiguradorCvxReinf().pConfigurarBibliotecasA3Envio(reinf, Empresa);
    EXPECT_EQ(conf.Geral().SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
}

TEST_F(ConfiguradorCvxReinf, A3DoProcuradorCarregadoDoToken)
{
    ASSERT_TRUE(fA3DoProcuradorDeTodas());
    TCvxReinf reinf;
    TConfiguradorCvxReinf().pConfigurarCertificacao(reinf, Empresa);
    const TConfiguracoesReinf &conf = reinf.Configuracoes();
    // When certification is set up, an A3 gets libCustom with no XML signing library.
    EXPECT_EQ(conf.Geral().SSLLib(), TSSLLib::libCustom);
    EXPECT_EQ(conf.Geral().SSLCryptLib(), TSSLCryptLib::cryWinCrypt);
    EXPECT_EQ(conf.Geral().SSLHttpLib(), TSSLHttpLib::httpWinHttp);
    EXPECT_EQ(conf.Geral().SSLXmlSignLib(), TSSLXmlSignLib::xsNone);
    EXPECT_EQ(conf.Certificados().NumeroSerie(), c().serieA3);
    EXPECT_EQ(conf.Certificados().Senha(), c().pinA3.toUtf8());
    // Unlike an A1, the A3 is read from the token during the set-up itself.
    ASSERT_TRUE(reinf.SSL().CertificadoLido());
    EXPECT_EQ(reinf.SSL().CertTipo(), TSSLTipoCertificado::tpcA3);
    EXPECT_EQ(reinf.SSL().CertCNPJ(), c().a3Cnpj);

    // After signing, before posting: the A3 libraries of the settings.
    TConfiguradorCvxReinf().pConfigurarBibliotecasA3Envio(reinf, Empresa);
    // The roles set one by one recompute the shortcut: these three are libWinCrypt's.
    EXPECT_EQ(conf.Geral().SSLLib(), TSSLLib::libWinCrypt);
    EXPECT_EQ(conf.Geral().SSLCryptLib(), TSSLCryptLib::cryWinCrypt);
    EXPECT_EQ(conf.Geral().SSLHttpLib(), TSSLHttpLib::httpWinHttp);
    EXPECT_EQ(conf.Geral().SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
    // The key on the token signs.
    const QString assinado = reinf.SSL().Assinar(
        QStringLiteral("<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtExclusao/v1_03_02\">"
                       "<evtExclusao id=\"ID1000000000000002024050112000000001\"><x>1</x></evtExclusao></Reinf>"),
        QStringLiteral("Reinf"), QStringLiteral("evtExclusao"), {}, {}, {}, QStringLiteral("id"));
    // Only the presence of a signature value is checked, not the signature itself.
    EXPECT_TRUE(assinado.contains(QStringLiteral("SignatureValue>")));
}

TEST_F(ConfiguradorCvxReinf, A3EmConsultaUsaAsBibliotecasDaConsulta)
{
    ASSERT_TRUE(fA3DoProcuradorDeTodas());
    TCvxReinf reinf;
    // The true argument selects the query set-up, which uses xsMsXml instead of xsNone for the A3.
    TConfiguradorCvxReinf(true).pConfigurarCertificacao(reinf, Empresa);
    const TConfiguracoesReinf &conf = reinf.Configuracoes();
    // libWinCrypt first, then xsMsXml, which matches no shortcut's row.
    EXPECT_EQ(conf.Geral().SSLLib(), TSSLLib::libCustom);
    EXPECT_EQ(conf.Geral().SSLCryptLib(), TSSLCryptLib::cryWinCrypt);
    EXPECT_EQ(conf.Geral().SSLHttpLib(), TSSLHttpLib::httpWinHttp);
    EXPECT_EQ(conf.Geral().SSLXmlSignLib(), TSSLXmlSignLib::xsMsXml);
    EXPECT_EQ(reinf.SSL().CertTipo(), TSSLTipoCertificado::tpcA3);
}

TEST_F(ConfiguradorCvxReinf, ComPinASenhaGuardadaNuncaChegaAoComponente)
{
    ASSERT_TRUE(fA3DoProcuradorDeTodas());
    // "PIN" in either case, in both sign and query mode. The table is emptied and the proxy
    // rewritten on each round, so only one code "11" row exists.
    for (const QString &pedir : {QStringLiteral("PIN"), QStringLiteral("pin")}) {
        TBancoTeste::instancia().pEsvaziarTabelas({QStringLiteral("TabReParg")});
        ASSERT_TRUE(fCertificadoProcurador(0, 2, QString(), c().serieA3, c().pinA3, c().a3Cnpj));
        ASSERT_TRUE(fConfig(QStringLiteral("11"), pedir));
        for (const bool consultar : {false, true}) {
            TCvxReinf reinf;
            TConfiguradorCvxReinf(consultar).pConfigurarCertificacao(reinf, Empresa);
            // The stored PIN never reaches the settings or the SSL facade, yet the serial is still
            // set.
            EXPECT_TRUE(reinf.Configuracoes().Certificados().Senha().isEmpty());
            EXPECT_TRUE(reinf.SSL().Senha().isEmpty());
            EXPECT_EQ(reinf.SSL().CertNumeroSerie(), c().serieA3);
        }
    }
}

// One certificate record that cannot sign, with the exact message the set-up must raise for it.
struct TCasoRegistro
{
    const char *nome;
    int modelo;
    const char *pfx; // "valido": the test PFX; "ausente": a path that does not exist
    bool comSerie;
    bool comSenha;
    // An empty message would make fFalha report success, so every case has a text.
    QString mensagem;
};

void PrintTo(const TCasoRegistro &caso, std::ostream *os) { *os << caso.nome; }

class RegistroQueNaoAssina : public ConfiguradorCvxReinf, public ::testing::WithParamInterface<TCasoRegistro>
{
};

TEST_P(RegistroQueNaoAssina, FalhaComASuaMensagem)
{
    const TCasoRegistro &caso = GetParam();
    // Resolves the PFX path: the test file, a path under the test folder that does not exist, or
    // the literal text itself (here always "").
    const QString pfx = QLatin1String(caso.pfx) == QLatin1String("valido") ? c().a1Valido.pfx
                        : QLatin1String(caso.pfx) == QLatin1String("ausente")
                            ? c().pasta + QStringLiteral("/nao-existe.pfx")
                            : QString::fromLatin1(caso.pfx);
    // When comSerie is false the serial is blank, not empty, so a blank serial also counts as not
    // defined.
    ASSERT_TRUE(fCertificadoEmpresa(Empresa, caso.modelo, pfx, caso.comSerie ? c().serieA3 : QStringLiteral("  "),
                                    caso.comSenha ? c().pinA3 : QString()));
    TCvxReinf reinf;
    const TConfiguradorCvxReinf configurador;
    // Called through a const object, so the certification set-up can be called on a const
    // configurator.
    EXPECT_EQ(fFalha([&] { configurador.pConfigurarCertificacao(reinf, Empresa); }), caso.mensagem);
    // The wait tests the record the same way, so the send ends with the same message.
    if (caso.modelo == 2) {
        EXPECT_EQ(fFalha([&] { configurador.pAguardarConectarCertificadoA3SeNecessario(Empresa); }), caso.mensagem);
    }
}

// Model 0 fails even with a valid file, serial and password. An empty path and a path that does
// not exist give different messages.
INSTANTIATE_TEST_SUITE_P(
    Registros, RegistroQueNaoAssina,
    ::testing::Values(
        TCasoRegistro{"ModeloNaoDefinido", 0, "valido", true, true, QStringLiteral("Modelo do certificado não definido !")},
        // A proxy whose own model is missing: the record names no certificate.
        TCasoRegistro{"ProcuradorSemModelo", 3, "", false, false, QStringLiteral("Modelo do certificado não definido !")},
        TCasoRegistro{"A1SemArquivo", 1, "", true, true, QStringLiteral("Arquivo PFX não definido !")},
        TCasoRegistro{"A1ArquivoAusente", 1, "ausente", true, true, QStringLiteral("Arquivo PFX não localizado !")},
        TCasoRegistro{"A3SemSerie", 2, "", false, true,
                      QStringLiteral("Número de série do certificado A3 não definido !")},
        TCasoRegistro{"A3SemSenha", 2, "", true, false, QStringLiteral("Senha do certificado A3 não definida !")}),
    [](const ::testing::TestParamInfo<TCasoRegistro> &info) { return std::string(info.param.nome); });

// ---- Waiting for an A3 token -------------------------------------------------------

class AguardarA3 : public ConfiguradorCvxReinf
{
protected:
    // Exact texts the wait sends through the message interface: a warning on each failed attempt
    // and a question after each round.
    const QString Aviso = QStringLiteral("Certificado A3 não conectado, favor conectar e tentar novamente !");
    const QString Pergunta = QStringLiteral("Erro ao tentar ler o certificado A3\nDeseja continuar tentando?");

    // The injected wait records each delay instead of sleeping. It passes aoEsperar the 1-based
    // count of waits so far, so a test can act during a chosen wait.
    TConfiguradorCvxReinf fConfigurador()
    {
        TConfiguradorCvxReinf configurador;
        configurador.pDefinirEspera([this](int ms) {
            esperas.append(ms);
            if (aoEsperar)
                aoEsperar(int(esperas.size()));
        });
        return configurador;
    }

    // Delays in milliseconds, in the order the configurator asked for them.
    QList<int> esperas;
    // Optional hook. When it is empty, waits are only recorded.
    std::function<void(int)> aoEsperar;
};

// With no answer queued, one round ends the wait: three warnings, each followed by a 1000 ms wait,
// then one question.
TEST_F(AguardarA3, TokenAusenteTresAvisosUmSegundoEntreElesEAPergunta)
{
    ASSERT_TRUE(fA3DoProcuradorDeTodas(SerieAusente));
    fConfigurador().pAguardarConectarCertificadoA3SeNecessario(Empresa);
    EXPECT_EQ(mensagens.textos, QStringList({Aviso, Aviso, Aviso}));
    EXPECT_EQ(mensagens.perguntas, QStringList({Pergunta}));
    EXPECT_EQ(esperas, QList<int>({1000, 1000, 1000}));
}

TEST_F(AguardarA3, SimRecomecaTresTentativas)
{
    ASSERT_TRUE(fA3DoProcuradorDeTodas(SerieAusente));
    // The answers are queued in order: yes restarts a round of three tries, and no ends the wait.
    // That gives 6 warnings, 6 waits and 2 questions.
    mensagens.pProximaResposta(true);
    mensagens.pProximaResposta(false);
    fConfigurador().pAguardarConectarCertificadoA3SeNecessario(Empresa);
    EXPECT_EQ(mensagens.textos.size(), 6);
    EXPECT_EQ(mensagens.perguntas, QStringList({Pergunta, Pergunta}));
    EXPECT_EQ(esperas.size(), 6);
}

TEST_F(AguardarA3, TokenConectadoDuranteAEspera)
{
    ASSERT_TRUE(fA3DoProcuradorDeTodas(SerieAusente));
    // The token is plugged in during the second wait.
    aoEsperar = [this](int n) {
        if (n == 2) {
            ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabReParg SET Valor_Parg = ? WHERE Modul_Parg = 'CERT'"
                                                 " AND Codig_Parg = '02' AND Empre_Parg = 0"),
                                  {c().serieA3}));
        }
    };
    fConfigurador().pAguardarConectarCertificadoA3SeNecessario(Empresa);
    EXPECT_EQ(mensagens.textos, QStringList({Aviso, Aviso}));
    EXPECT_TRUE(mensagens.perguntas.isEmpty());
}

TEST_F(AguardarA3, TokenPresenteOuA1NaoEspera)
{
    ASSERT_TRUE(fA3DoProcuradorDeTodas());
    fConfigurador().pAguardarConectarCertificadoA3SeNecessario(Empresa);
    // Both tables are emptied, so the second run sees only the A1 record.
    TBancoTeste::instancia().pEsvaziarTabelas({QStringLiteral("TabGrEmp2"), QStringLiteral("TabReParg")});
    ASSERT_TRUE(fA1DaEmpresa());
    // An A1 is not even tested: a PKCS#11 module that cannot be opened changes nothing.
    qputenv("CORVEX_PKCS11_MODULE", QByteArray("/nao/existe.so"));
    fConfigurador().pAguardarConectarCertificadoA3SeNecessario(Empresa);
    EXPECT_TRUE(mensagens.textos.isEmpty());
    EXPECT_TRUE(mensagens.perguntas.isEmpty());
    EXPECT_TRUE(esperas.isEmpty());
}

TEST_F(AguardarA3, ErroAoTestarEncerraComoOutroErro)
{
    ASSERT_TRUE(fA3DoProcuradorDeTodas());
    // A module that cannot be opened raises ECvxReinfException at once, instead of the warning
    // loop for a missing token.
    qputenv("CORVEX_PKCS11_MODULE", QByteArray("/nao/existe.so"));
    EXPECT_THROW(fConfigurador().pAguardarConectarCertificadoA3SeNecessario(Empresa), ECvxReinfException);
    EXPECT_TRUE(mensagens.textos.isEmpty());
}

// ---- Contributor identification --------------------------------------------------

TEST_F(ConfiguradorCvxReinf, IdentificacaoPeloCnpjDaEmpresa)
{
    ASSERT_TRUE(fA1DaEmpresa());
    TCvxReinf reinf;
    const TConfiguradorCvxReinf configurador;
    configurador.pConfigurarCertificacao(reinf, Empresa);
    // The contributor kind is set to a value the identification step must overwrite.
    reinf.Configuracoes().Geral().SetTipoContribuinte(TContribuinte::tcOrgaoPublico);
    configurador.pConfigurarIdentificacao(reinf, Empresa);
    // The registration comes from the company's CNPJ, and the kind becomes tcPessoaJuridica.
    EXPECT_EQ(reinf.Configuracoes().Geral().IdContribuinte(), CnpjEmpresa);
    EXPECT_EQ(reinf.Configuracoes().Geral().TipoContribuinte(), TContribuinte::tcPessoaJuridica);
    // The certificate was loaded to read its CNPJ.
    EXPECT_EQ(reinf.SSL().CertCNPJ(), c().a1Valido.cnpj);
}

// One identification case: the company's CNPJ and CPF, an optional proxy with its registration,
// whether the certificate opens, and the expected result.
struct TCasoIdentificacao
{
    const char *nome;
    QString cnpjEmpresa;
    QString cpfEmpresa;
    bool procurador;
    QString inscricaoProcurador;
    bool certificadoAbre;
    QString idEsperado;          // empty: the failure is raised
    TContribuinte tipoEsperado;  // the tree starts with tcOrgaoPublico
};

void PrintTo(const TCasoIdentificacao &caso, std::ostream *os) { *os << caso.nome; }

class Identificacao : public ConfiguradorCvxReinf, public ::testing::WithParamInterface<TCasoIdentificacao>
{
};

TEST_P(Identificacao, DigitosVerificadoresDecidem)
{
    const TCasoIdentificacao &caso = GetParam();
    // Both registration columns are overwritten, so an empty QString in the case clears that
    // column.
    ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabGrEmpr SET Nocgc_Empr = ?, Nocpf_Empr = ? WHERE Codig_Empr = ?"),
                          {caso.cnpjEmpresa, caso.cpfEmpresa, Empresa}));
    // A wrong password keeps the test PFX from opening, so the certificate's own registration
    // cannot be read.
    const QString senha = caso.certificadoAbre ? c().a1Valido.senha : QStringLiteral("senha-errada");
    if (caso.procurador) {
        ASSERT_TRUE(fCertificadoEmpresa(Empresa, 3, QString(), QString(), QString()));
        // The proxy row here belongs to this company, not to company 0, and holds an A1
        // certificate with the case's registration.
        ASSERT_TRUE(fCertificadoProcurador(Empresa, 1, c().a1Valido.pfx, QString(), senha, caso.inscricaoProcurador));
    } else {
        ASSERT_TRUE(fA1DaEmpresa(senha));
    }
    TCvxReinf reinf;
    const TConfiguradorCvxReinf configurador;
    configurador.pConfigurarCertificacao(reinf, Empresa);
    reinf.Configuracoes().Geral().SetTipoContribuinte(TContribuinte::tcOrgaoPublico);
    const QString falha = fFalha([&] { configurador.pConfigurarIdentificacao(reinf, Empresa); });
    // An empty expected id means the single combined failure message is raised.
    if (caso.idEsperado.isEmpty()) {
        EXPECT_EQ(falha, QStringLiteral("Erro ao ler CNPJ/CPF do certificado, CNPJ do cadastro de empresa e "
                                        "inscrição do procurador !"));
        return;
    }
    EXPECT_EQ(falha, QString());
    EXPECT_EQ(reinf.Configuracoes().Geral().IdContribuinte(), caso.idEsperado);
    EXPECT_EQ(reinf.Configuracoes().Geral().TipoContribuinte(), caso.tipoEsperado);
}

// Each invalid value differs from its valid one only in the last check digit.
const QString CnpjInvalido = QStringLiteral("45997418000154");
const QString CpfInvalido = QStringLiteral("52998224726");
const QString CnpjProcurador = QStringLiteral("11444777000161");

// The company's CNPJ is used while its digits are valid or the certificate opens. Otherwise the
// CPF, then the proxy's registration, are tried, and the kind follows whichever is used. A company
// CNPJ outranks a proxy CPF. When nothing valid remains, the failure message is raised.
INSTANTIATE_TEST_SUITE_P(
    Casos, Identificacao,
    ::testing::Values(
        // The company has only a CPF: the record's registration is that CPF.
        TCasoIdentificacao{"EmpresaPessoaFisica", QString(), CpfValido, false, QString(), true, CpfValido,
                           TContribuinte::tcPessoaFisica},
        // The certificate's CNPJ is valid: a company CNPJ with wrong digits is still
        // the identification, and the kind is left as it was.
        TCasoIdentificacao{"CnpjDaEmpresaInvalidoMasCertificadoValido", CnpjInvalido, QString(), false, QString(), true,
                           CnpjInvalido, TContribuinte::tcOrgaoPublico},
        TCasoIdentificacao{"CertificadoNaoAbreEmpresaValida", CnpjEmpresa, QString(), false, QString(), false,
                           CnpjEmpresa, TContribuinte::tcPessoaJuridica},
        TCasoIdentificacao{"CertificadoNaoAbreEmpresaInvalida", CnpjInvalido, QString(), false, QString(), false,
                           QString(), TContribuinte::tcOrgaoPublico},
        TCasoIdentificacao{"CertificadoNaoAbreCpfInvalido", QString(), CpfInvalido, false, QString(), false, QString(),
                           TContribuinte::tcOrgaoPublico},
        // A represented company without CNPJ: the proxy's registration identifies it.
        TCasoIdentificacao{"ProcuradorPessoaJuridica", QString(), QString(), true, CnpjProcurador, false,
                           CnpjProcurador, TContribuinte::tcPessoaJuridica},
        TCasoIdentificacao{"ProcuradorPessoaFisica", QString(), QString(), true, CpfValido, false, CpfValido,
                           TContribuinte::tcPessoaFisica},
        TCasoIdentificacao{"ProcuradorComEmpresaComCnpj", CnpjEmpresa, QString(), true, CpfValido, true, CnpjEmpresa,
                           TContribuinte::tcPessoaJuridica},
        TCasoIdentificacao{"ProcuradorInvalidoSemCertificado", QString(), QString(), true, CnpjInvalido, false,
                           QString(), TContribuinte::tcOrgaoPublico}),
    [](const ::testing::TestParamInfo<TCasoIdentificacao> &info) { return std::string(info.param.nome); });

// ---- CPF of a subject and the software house ---------------------------------------

TEST(CpfDoCertificado, SoOsOnzeCaracteresDepoisDoisPontosComDigitosValidos)
{
    // The CPF is taken only from the CN part, after its colon, and only when the check digits
    // hold. A colon in OU, punctuation, a 14-digit number, an empty value or an empty subject all
    // yield nothing.
    const struct
    {
        QString sujeito;
        QString cpf;
    } casos[] = {
        {QStringLiteral("C=BR, O=ICP-Brasil, CN=FULANO DE TAL:52998224725"), CpfValido},
        {QStringLiteral("CN=FULANO DE TAL:52998224725, OU=RFB e-CPF A3"), CpfValido},
        {QStringLiteral("CN=FULANO DE TAL:52998224726"), QString()},
        // Punctuation counts among the eleven characters.
        {QStringLiteral("CN=FULANO:529.982.247-25"), QString()},
        {QStringLiteral("OU=Setor:52998224725, CN=FULANO DE TAL"), QString()},
        {QStringLiteral("OU=Setor:52998224725"), QString()},
        {QStringLiteral("CN=FULANO:"), QString()},
        {QString(), QString()},
        {QStringLiteral("CN=EMPRESA TESTE:11222333000181"), QString()},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(TConfiguradorCvxReinf::getCPFCertificado(caso.sujeito), caso.cpf) << caso.sujeito.toStdString();
}

TEST(DadosCorvex, LidosDoArquivoDeSegredos)
{
    ConfiguracaoTemporaria pasta;
    // Before anything is written to the temporary configuration, the CNPJ is empty.
    EXPECT_EQ(TConfiguradorCvxReinf::GetDadosCorvex().CNPJ, QString());
    ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SoftwareHouseCnpj, QStringLiteral("45997418000153")));
    ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SoftwareHouseNome, QStringLiteral("Corvex Sistemas Ltda")));
    ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SoftwareHouseContato, QStringLiteral("Suporte")));
    ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SoftwareHouseTelefone, QStringLiteral("1130304050")));
    ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SoftwareHouseEmail, QStringLiteral("suporte@exemplo.com.br")));
    // Each of the five written fields comes back in the matching member of rDadosCorvex.
    const rDadosCorvex dados = TConfiguradorCvxReinf::GetDadosCorvex();
    EXPECT_EQ(dados.CNPJ, QStringLiteral("45997418000153"));
    EXPECT_EQ(dados.Razao, QStringLiteral("Corvex Sistemas Ltda"));
    EXPECT_EQ(dados.Contato, QStringLiteral("Suporte"));
    EXPECT_EQ(dados.Telefone, QStringLiteral("1130304050"));
    EXPECT_EQ(dados.Email, QStringLiteral("suporte@exemplo.com.br"));
}

} // namespace
