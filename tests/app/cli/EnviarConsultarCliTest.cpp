// corvex-reinf-cli enviar and consultar as a user runs them: events of a JSON input
// signed and sent as one batch over HTTPS to the local Reinf service, with an A1 file
// or the A3 on the SoftHSM token; the closing's protocol queried for its R-5011.
#include "ApoioCli.h"

#include "support/QStringGTest.h"
#include "support/CertificadosTeste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

using namespace ApoioCli;

namespace {

const QString Periodo = QStringLiteral("2018-05");

// The certificate options of the A1 file (password on standard input) or of the token
// (PIN on standard input), with the secret to feed.
struct TCertificadoCli
{
    QStringList argumentos;
    QByteArray segredo;
    QString cnpj;
};

TCertificadoCli fA1(const TCertificadoTesteA1 &a1)
{
    return {{QStringLiteral("--pfx"), a1.pfx, QStringLiteral("--senha"), QStringLiteral("-")}, a1.senha.toUtf8(),
            a1.cnpj};
}

TCertificadoCli fA3(const QString &pin)
{
    const auto &c = fCertificadosTeste();
    return {{QStringLiteral("--serie"), c.serieA3, QStringLiteral("--modulo"), c.moduloPkcs11, QStringLiteral("--pin"),
             QStringLiteral("-")},
            pin.toUtf8(), c.a3Cnpj};
}

QStringList fOpcoesServico(const TServicoComIni &s)
{
    return {QStringLiteral("--servicos"), s.Ini(), QStringLiteral("--ca"), fCertificadosTeste().caCrt};
}

TSaidaCli fEnviar(const TServicoComIni &s, const TCertificadoCli &cert, const QByteArray &eventos,
                  const QString &nome, const QStringList &extra = {})
{
    const QString entrada = s.Caminho(nome + QStringLiteral(".json"));
    pGravar(entrada, eventos);
    return fExecutarCli(QStringList{QStringLiteral("enviar"), QStringLiteral("--entrada"), entrada,
                                    QStringLiteral("--saida"), s.Caminho(nome)}
                            + cert.argumentos + fOpcoesServico(s) + extra,
                        cert.segredo + '\n');
}

TSaidaCli fConsultar(const TServicoComIni &s, const TCertificadoCli &cert, const QString &protocolo,
                     const QString &contribuinte, const QString &saida, const QString &versao)
{
    return fExecutarCli(QStringList{QStringLiteral("consultar"), QStringLiteral("--protocolo"), protocolo,
                                    QStringLiteral("--contribuinte"), contribuinte, QStringLiteral("--saida"), saida,
                                    QStringLiteral("--versao"), versao}
                            + cert.argumentos + fOpcoesServico(s),
                        cert.segredo + '\n');
}

QStringList fArquivos(const QString &pasta, const QString &filtro)
{
    return QDir(pasta).entryList({filtro}, QDir::Files, QDir::Name);
}

} // namespace

// A batch of the contributor's registration, three services taken and the closing of the
// period, then the query of that closing: with an A1 file and with the token.
TEST(EnviarConsultarCli, SendsABatchAndQueriesItsClosing)
{
    const auto &c = fCertificadosTeste();
    struct TCaso
    {
        TCertificadoCli cert;
        QString versao;  // each picks its own key of the endpoint INI
    };
    for (const TCaso &caso : {TCaso{fA1(c.a1Valido), QStringLiteral("1_03_02")},
                              TCaso{fA3(c.pinA3), QStringLiteral("1_03_00")}}) {
        const TCertificadoCli &cert = caso.cert;
        SCOPED_TRACE(QString(cert.argumentos.first() + QLatin1Char(' ') + caso.versao).toStdString());
        TServicoComIni s;
        const TSaidaCli envio = fEnviar(s, cert, fEntradaEventos(cert.cnpj, Periodo, 3, true, true), QStringLiteral("lote"),
                                        {QStringLiteral("--versao"), caso.versao});
        ASSERT_EQ(envio.Codigo, 0) << envio.Erro.toStdString();
        EXPECT_FALSE(envio.Saida.contains(cert.segredo));
        EXPECT_FALSE(envio.Erro.contains(QString::fromUtf8(cert.segredo)));

        const QJsonObject lote = envio.Json().object();
        EXPECT_EQ(lote[QStringLiteral("Status")][QStringLiteral("cdStatus")].toInt(), 0) << envio.Saida.toStdString();
        const QJsonArray eventos = lote[QStringLiteral("evento")].toArray();
        ASSERT_EQ(eventos.size(), 5);
        double bases = 0;
        QString protocolo;
        for (qsizetype i = 0; i < eventos.size(); ++i) {
            const QJsonObject total = eventos[i][QStringLiteral("evtTotal")].toObject();
            const QString tipo = total[QStringLiteral("InfoRecEv")][QStringLiteral("tpEv")].toString();
            const QString retorno = total[QStringLiteral("IdeStatus")][QStringLiteral("cdRetorno")].toString();
            // An accepted closing is "in processing"; the others are accepted outright.
            EXPECT_EQ(retorno, tipo == QLatin1String("R-2099") ? QStringLiteral("2") : QStringLiteral("0"))
                << tipo.toStdString();
            EXPECT_TRUE(eventos[i][QStringLiteral("ArquivoReinf")].toString().startsWith(QStringLiteral("<Reinf")));
            if (tipo == QLatin1String("R-2010"))
                bases += total[QStringLiteral("InfoTotal")][QStringLiteral("RTom")][QStringLiteral("vlrTotalBaseRet")]
                             .toDouble();
            if (tipo == QLatin1String("R-2099"))
                protocolo = total[QStringLiteral("InfoRecEv")][QStringLiteral("nrProtEntr")].toString();
        }
        EXPECT_DOUBLE_EQ(bases, 1000 + 1001 + 1002);
        ASSERT_FALSE(protocolo.isEmpty());

        // The signed events, the batch request and its answer, and one receipt per event.
        const QString pastaLote = s.Caminho(QStringLiteral("lote"));
        EXPECT_EQ(fArquivos(pastaLote, QStringLiteral("*-env-lot.xml")).size(), 1);
        EXPECT_EQ(fArquivos(pastaLote, QStringLiteral("*-rec.xml")).size(), 1);
        EXPECT_EQ(fArquivos(pastaLote, QStringLiteral("*-R5001.xml")).size(), 5);

        // The closing's totals: its CNPJ with punctuation is the same contributor.
        const QString pastaConsulta = s.Caminho(QStringLiteral("consulta"));
        const QString cnpj = cert.cnpj.left(2) + QLatin1Char('.') + cert.cnpj.mid(2, 3) + QLatin1Char('.')
                             + cert.cnpj.mid(5, 3) + QLatin1Char('/') + cert.cnpj.mid(8, 4) + QLatin1Char('-')
                             + cert.cnpj.mid(12);
        const TSaidaCli consulta = fConsultar(s, cert, protocolo, cnpj, pastaConsulta, caso.versao);
        ASSERT_EQ(consulta.Codigo, 0) << consulta.Erro.toStdString();
        const QJsonObject r5011 = consulta.Json().object()[QStringLiteral("evtTotalContrib")].toObject();
        EXPECT_EQ(r5011[QStringLiteral("IdeStatus")][QStringLiteral("cdRetorno")].toString(), QStringLiteral("0"))
            << consulta.Saida.toStdString();
        EXPECT_EQ(r5011[QStringLiteral("InfoRecEv")][QStringLiteral("nrProtEntr")].toString(), protocolo);
        EXPECT_EQ(r5011[QStringLiteral("IdeEvento")][QStringLiteral("perApur")].toString(), Periodo);
        const QJsonArray rtom = r5011[QStringLiteral("InfoTotalContrib")][QStringLiteral("RTom")].toArray();
        ASSERT_EQ(rtom.size(), 1);
        EXPECT_DOUBLE_EQ(rtom[0][QStringLiteral("vlrTotalBaseRet")].toDouble(), bases);
        EXPECT_EQ(fArquivos(pastaConsulta, QStringLiteral("Reinf-ped-sit.xml")).size(), 1);
        EXPECT_EQ(fArquivos(pastaConsulta, QStringLiteral("Reinf-sit.xml")).size(), 1);
        EXPECT_EQ(fArquivos(pastaConsulta, QStringLiteral("*-R5011.xml")).size(), 1);

        // A protocol the service never gave is answered with an occurrence, not a failure.
        const TSaidaCli outro = fConsultar(s, cert, QStringLiteral("1.2.201805.") + QString(38, QLatin1Char('9')), cert.cnpj,
                                           pastaConsulta, caso.versao);
        ASSERT_EQ(outro.Codigo, 0) << outro.Erro.toStdString();
        EXPECT_EQ(outro.Json().object()[QStringLiteral("evtTotalContrib")][QStringLiteral("IdeStatus")]
                      [QStringLiteral("cdRetorno")].toString(),
                  QStringLiteral("1"));
    }
}

// Refusals inside the answer are the service's verdict: printed, exit status 0.
TEST(EnviarConsultarCli, EventsRefusedByTheServiceArePrintedWithTheirOccurrences)
{
    const auto &c = fCertificadosTeste();
    TServicoComIni s;
    // R-2010 without the contributor's R-1000 before it.
    const TSaidaCli envio = fEnviar(s, fA1(c.a1Valido), fEntradaEventos(c.a1Valido.cnpj, Periodo, 2, false, false),
                                    QStringLiteral("sem-cadastro"));
    ASSERT_EQ(envio.Codigo, 0) << envio.Erro.toStdString();
    const QJsonObject lote = envio.Json().object();
    EXPECT_EQ(lote[QStringLiteral("Status")][QStringLiteral("cdStatus")].toInt(), 1);
    for (const QJsonValue &e : lote[QStringLiteral("evento")].toArray()) {
        const QJsonObject status = e[QStringLiteral("evtTotal")][QStringLiteral("IdeStatus")].toObject();
        EXPECT_EQ(status[QStringLiteral("cdRetorno")].toString(), QStringLiteral("1"));
        EXPECT_FALSE(status[QStringLiteral("regOcorrs")].toArray().isEmpty());
    }
}

// Failures before and during the post: exit status 1, the component's message on
// standard error, nothing on standard output, and never the password or PIN.
TEST(EnviarConsultarCli, FailuresReachTheUserWithTheirMessage)
{
    const auto &c = fCertificadosTeste();
    TServicoComIni s;
    TServicoComIni falho({ServicoReinf::TFalha::Http500});
    TServicoComIni lento({ServicoReinf::TFalha::Atraso}, 5000);
    const QString soProducaoRestrita = s.Caminho(QStringLiteral("so-h.ini"));
    pGravar(soProducaoRestrita, s.Servico.fIniServicos().section(QStringLiteral("[Reinf_P]"), 0, 0).toUtf8());
    const QByteArray eventos = fEntradaEventos(c.a1Valido.cnpj, Periodo, 1, true, false);
    const QString acaoLote = QStringLiteral("http://sped.fazenda.gov.br/RecepcaoLoteReinf/ReceberLoteEventos");

    struct TCaso
    {
        const char *nome;
        const TServicoComIni &servico;
        TCertificadoCli cert;
        QStringList extra;
        QStringList esperado;  // pieces of the message, in order
        bool pedidoGravado;     // the batch request stays in the save folder
    };
    const QList<TCaso> casos{
        {"http500", falho, fA1(c.a1Valido), {},
         {QStringLiteral("WebService: ") + acaoLote + QStringLiteral("\r\n- Inativo ou Inoperante tente novamente."),
          QStringLiteral("Erro HTTP: 500")},
         true},
        // A certificate outside its validity stops before signing, naming its dates.
        {"vencido", s, fA1(c.a1Vencido), {},
         {QStringLiteral("Certificado digital vencido (válido de 01/01/2020"), QStringLiteral(" a 01/01/2021"),
          QStringLiteral("nada foi assinado nem enviado")},
         false},
        {"ainda-nao-valido", s, fA1(c.a1Futuro), {},
         {QStringLiteral("Certificado digital ainda não válido (válido de 01/01/2090"), QStringLiteral(" a 01/01/2095"),
          QStringLiteral("nada foi assinado nem enviado")},
         false},
        {"sem-url", s, fA1(c.a1Valido), {QStringLiteral("--servicos"), soProducaoRestrita, QStringLiteral("--ambiente"),
                                          QStringLiteral("1")},
         {QStringLiteral("URL não definida para: TEnvioLote")}, false},
        {"pin-errado", s, fA3(QStringLiteral("9999")), {},
         {QStringLiteral("O cartão não pode ser acessado porque o PIN errado foi apresentado.")}, false},
        {"senha-errada", s, {{QStringLiteral("--pfx"), c.a1Valido.pfx, QStringLiteral("--senha"), QStringLiteral("-")},
                             "senha-errada-123", c.a1Valido.cnpj}, {},
         {QStringLiteral("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada")}, false},
        {"sem-certificado", s, {{}, {}, {}}, {}, {QStringLiteral("Informe --pfx ARQUIVO (A1) ou --serie NUMERO (A3).")},
         false},
        // A CA that did not issue the service's certificate: the server is not trusted.
        {"ca-errada", s, fA1(c.a1Valido), {QStringLiteral("--ca"), c.a1Valido.crt},
         {QStringLiteral("WebService: "), QStringLiteral("Certificado raiz não é confiável pelo provedor de confiança")},
         true},
        // An answer that waits beyond the time-out of --tempo.
        {"tempo", lento, fA1(c.a1Valido), {QStringLiteral("--tempo"), QStringLiteral("300")},
         {QStringLiteral("WebService: "), QStringLiteral("TimeOut de Requisição")}, true},
        {"tempo-invalido", s, fA1(c.a1Valido), {QStringLiteral("--tempo"), QStringLiteral("0")},
         {QStringLiteral("Tempo inválido: 0 (use milissegundos, acima de zero)")}, false},
        {"ambiente-invalido", s, fA1(c.a1Valido), {QStringLiteral("--ambiente"), QStringLiteral("3")},
         {QStringLiteral("Ambiente inválido: 3 (use 1 ou 2)")}, false},
        {"ini-ausente", s, fA1(c.a1Valido), {QStringLiteral("--servicos"), s.Caminho(QStringLiteral("nao-existe.ini"))},
         {QStringLiteral("Arquivo de serviços não encontrado: ")}, false},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TSaidaCli r = fEnviar(caso.servico, caso.cert, eventos, QLatin1String(caso.nome), caso.extra);
        EXPECT_EQ(r.Codigo, 1);
        EXPECT_TRUE(r.Saida.isEmpty()) << r.Saida.toStdString();
        qsizetype desde = 0;
        for (const QString &parte : caso.esperado) {
            const qsizetype achado = r.Erro.indexOf(parte, desde);
            EXPECT_GE(achado, 0) << parte.toStdString() << "\nin: " << r.Erro.toStdString();
            desde = std::max<qsizetype>(achado, desde);
        }
        if (!caso.cert.segredo.isEmpty()) {
            EXPECT_FALSE(r.Erro.contains(QString::fromUtf8(caso.cert.segredo)));
        }
        EXPECT_EQ(fArquivos(caso.servico.Caminho(QLatin1String(caso.nome)), QStringLiteral("*-env-lot.xml")).size(),
                  caso.pedidoGravado ? 1 : 0);
    }
}

// The example of the README: its input file, sent and its closing queried, with the
// options a user types (password from the environment, module by default from it too).
TEST(EnviarConsultarCli, TheReadmeExample)
{
    const auto &c = fCertificadosTeste();
    TServicoComIni s;
    const QStringList servico = fOpcoesServico(s);
    const QStringList senha{QStringLiteral("CORVEX_REINF_SENHA=") + c.a1Valido.senha};
    const TSaidaCli envio = fExecutarCli(
        QStringList{QStringLiteral("enviar"), QStringLiteral("--entrada"),
                    QStringLiteral(CORVEX_TEST_DATA_DIR "/entradas/lote-fechamento.json"), QStringLiteral("--pfx"),
                    c.a1Valido.pfx, QStringLiteral("--saida"), s.Caminho(QStringLiteral("docs"))}
            + servico,
        {}, senha);
    ASSERT_EQ(envio.Codigo, 0) << envio.Erro.toStdString();
    const QJsonObject lote = envio.Json().object();
    EXPECT_EQ(lote[QStringLiteral("Status")][QStringLiteral("cdStatus")].toInt(), 0) << envio.Saida.toStdString();
    const QJsonArray eventos = lote[QStringLiteral("evento")].toArray();
    ASSERT_EQ(eventos.size(), 4);
    const QString protocolo =
        eventos[3][QStringLiteral("evtTotal")][QStringLiteral("InfoRecEv")][QStringLiteral("nrProtEntr")].toString();

    const TSaidaCli consulta = fExecutarCli(
        QStringList{QStringLiteral("consultar"), QStringLiteral("--protocolo"), protocolo,
                    QStringLiteral("--contribuinte"), QStringLiteral("11222333000181"), QStringLiteral("--pfx"),
                    c.a1Valido.pfx}
            + servico,
        {}, senha);
    ASSERT_EQ(consulta.Codigo, 0) << consulta.Erro.toStdString();
    const QJsonObject info = consulta.Json().object()[QStringLiteral("evtTotalContrib")]
                                 [QStringLiteral("InfoTotalContrib")].toObject();
    EXPECT_EQ(info[QStringLiteral("indExistInfo")].toString(), QStringLiteral("eiComMovComInfo"));
    double base = 0, retido = 0;
    for (const QJsonValue &r : info[QStringLiteral("RTom")].toArray()) {
        base += r[QStringLiteral("vlrTotalBaseRet")].toDouble();
        // Layout 1.3.02 gives the withheld amount per revenue code.
        for (const QJsonValue &cr : r[QStringLiteral("infoCRTom")].toArray())
            retido += cr[QStringLiteral("VlrCRTom")].toDouble();
    }
    EXPECT_DOUBLE_EQ(base, 3500.0);
    EXPECT_DOUBLE_EQ(retido, 385.0);
}
