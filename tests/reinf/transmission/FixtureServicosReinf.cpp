/*
 * Prepares a signing component for the homologation environment that talks HTTPS to a local test
 * server, saves its files into a temporary folder and records each callback into lists the tests
 * can inspect. SetUp builds the server before pApontarPara reads its port. Helpers add exclusion
 * events, list and read saved files, build SOAP responses and load stored return bodies for the
 * server to send.
 */
#include "FixtureServicosReinf.h"

#include "reinf/documents/TevtExclusao.h"
#include "reinf/transmission/TArquivosConfReinf.h"
#include "reinf/transmission/TCertificadosConf.h"
#include "reinf/transmission/TDFeSSL.h"
#include "reinf/transmission/TWebServicesConf.h"
#include "support/CertificadosTeste.h"

#include <QDir>
#include <QFile>

void FixtureServicosReinf::SetUp()
{
    const TCertificadosTeste &c = fCertificadosTeste();
    // ASSERT aborts SetUp if the temporary folder could not be created, before any path points
    // into it.
    ASSERT_TRUE(Pasta.isValid());
    Servidor = std::make_unique<ServidorHttpsTeste>();
    Reinf = std::make_unique<TCvxReinf>();
    auto &cfg = Reinf->Configuracoes();
    cfg.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    cfg.Geral().SetVersaoDF(TVersaoReinf::v1_03_02);
    cfg.Geral().SetIdContribuinte(c.a1Valido.cnpj);
    cfg.Geral().SetSalvar(true);
    cfg.Geral().SetExibirErroSchema(true);
    cfg.WebServices().SetAmbiente(TpcnTipoAmbiente::taHomologacao);
    cfg.WebServices().SetSalvar(false);
    cfg.WebServices().SetTimeOut(5000);
    cfg.Arquivos().SetSalvar(true);
    // Unlike the signed-document tests, the save path gets a trailing slash here.
    cfg.Arquivos().SetPathSalvar(Pasta.path() + QLatin1Char('/'));
    cfg.Arquivos().SetPathSchemas(QStringLiteral(CORVEX_SCHEMAS_SOURCE_DIR "/"));
    cfg.Certificados().SetArquivoPFX(c.a1Valido.pfx);
    cfg.Certificados().SetSenha(c.a1Valido.senha.toUtf8());
    cfg.Certificados().SetVerificarValidade(true);
    // Gives the SSL layer the test CA file.
    Reinf->SSL().setArquivoCA(c.caCrt);
    pApontarPara(*Servidor);

    // Each callback appends in call order, so tests can check both content and sequence.
    Reinf->OnTransmissaoEventos = [this](const QByteArray &xml, TEventosReinf tipo) {
        Notificacoes.append({tipo, xml});
    };
    Reinf->OnStatusChange = [this](TCvxReinf &r) { Estados.append(r.Status()); };
    Reinf->OnGerarLog = [this](const QString &msg, bool &) { Log.append(msg); };
}

void FixtureServicosReinf::pApontarPara(const ServidorHttpsTeste &servidor)
{
    const QString base = QStringLiteral("https://127.0.0.1:%1").arg(servidor.Porta());
    // Each layout's service key maps to a path on the local server, for both 1.30 and 1.32 in the
    // homologation section.
    Reinf->Configuracoes().WebServices().SetParams({
        QStringLiteral("[Reinf_H]"),
        QStringLiteral("EnviarLoteEventos_1.30=") + base + QStringLiteral("/RecepcaoLoteReinf.svc"),
        QStringLiteral("ConsultarLoteEventos_1.30=") + base + QStringLiteral("/ConsultasReinf.svc"),
        QStringLiteral("EnviarLoteEventos_1.32=") + base + QStringLiteral("/WsREINF/RecepcaoLoteReinf.svc"),
        QStringLiteral("ConsultarLoteEventos_1.32=") + base + QStringLiteral("/WsREINF/ConsultasReinf.svc"),
    });
}

void FixtureServicosReinf::pAdicionarExclusao(int sequencial)
{
    TevtExclusao &e = Reinf->Eventos().ReinfEventos.R9000.Add().evtExclusao();
    e.ideEvento.TpAmb = TtpAmb::taProducaoRestritaDadosReais;
    e.ideEvento.ProcEmi = TprocEmi::peAplicEmpregador;
    e.ideEvento.VerProc = QStringLiteral("Corvex 1.0");
    e.ideContri.TpInsc = TtpInsc::tiCNPJ;
    e.ideContri.NrInsc = fCertificadosTeste().a1Valido.cnpj;
    e.Sequencial = sequencial;
    e.infoExclusao.tpEvento = QStringLiteral("R-2010");
    // The receipt number ends with the sequential, so each added exclusion differs; sequential 3
    // gives one ending in "-3".
    e.infoExclusao.nrRecEvt = QStringLiteral("1-20-2018-0001-%1").arg(sequencial);
    e.infoExclusao.perApur = QStringLiteral("2018-05");
}

QStringList FixtureServicosReinf::fArquivos() const
{
    // Sorted so tests see a stable order whatever the directory returns.
    QStringList nomes = QDir(Pasta.path()).entryList(QDir::Files);
    nomes.sort();
    return nomes;
}

QByteArray FixtureServicosReinf::fLerArquivo(const QString &nome) const
{
    QFile arquivo(Pasta.filePath(nome));
    // An unreadable or absent file gives an empty array rather than an error.
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

std::string FixtureServicosReinf::fRespostaSoap(const QString &resposta, const QString &resultado,
                                                const QByteArray &conteudo, const QString &prefixo)
{
    const QByteArray p = prefixo.toUtf8();
    const QByteArray r = resultado.toUtf8();
    // The result element's name is prefixo followed by resultado; conteudo goes in as raw bytes
    // with no escaping.
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
            "<s:Body><" + resposta.toUtf8() + " xmlns=\"http://sped.fazenda.gov.br/\"><" + p + r + ">" + conteudo
            + "</" + p + r + "></" + resposta.toUtf8() + "></s:Body></s:Envelope>")
        .toStdString();
}

QByteArray FixtureServicosReinf::fRetorno(const QString &arquivo)
{
    QFile f(QStringLiteral(CORVEX_TEST_DATA_DIR "/retornos/") + arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray texto = f.readAll().trimmed();
    // Drops the XML declaration so the body can be embedded inside a SOAP envelope, which allows
    // only one declaration at its very start.
    if (texto.startsWith("<?xml"))
        texto = texto.mid(texto.indexOf("?>") + 2).trimmed();
    return texto;
}
