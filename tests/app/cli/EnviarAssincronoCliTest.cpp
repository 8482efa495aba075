// corvex-reinf-cli on layout 2.1.2 as a user runs it against the local Reinf service:
// `enviar --versao 2_01_02 --aguardar` posts the asynchronous batch and prints each
// event's answer; `consultar --versao 2_01_02` queries the batch by protocol and
// `consultar-recibo` finds a receipt by the event's key; refusals reach standard error.
#include "ApoioCli.h"

#include "support/QStringGTest.h"
#include "support/CertificadosTeste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

using namespace ApoioCli;

namespace {

QStringList fComuns(const TServicoComIni &s)
{
    const auto &c = fCertificadosTeste();
    return {QStringLiteral("--pfx"), c.a1Valido.pfx, QStringLiteral("--senha"), QStringLiteral("-"),
            QStringLiteral("--servicos"), s.Ini(), QStringLiteral("--ca"), c.caCrt};
}

TSaidaCli fRodar(const TServicoComIni &s, const QStringList &argumentos)
{
    // Every run appends these options after the command's own; the password is fed on standard
    // input with a trailing newline, matching the "-" given to --senha.
    return fExecutarCli(argumentos + fComuns(s), fCertificadosTeste().a1Valido.senha.toUtf8() + '\n');
}

TEST(EnviarAssincronoCli, SendsWaitsAndPrintsEveryEventsAnswer)
{
    const auto &c = fCertificadosTeste();
    TServicoComIni s;
    const QString entrada = s.Caminho(QStringLiteral("eventos.json"));
    // The input of this test yields four answers: R-1000, two R-2010 and the closing.
    pGravar(entrada, fEntradaEventos(c.a1Valido.cnpj, QStringLiteral("2018-05"), 2, true, true));

    const QString saida = s.Caminho(QStringLiteral("saida"));
    const TSaidaCli envio = fRodar(s, {QStringLiteral("enviar"), QStringLiteral("--versao"), QStringLiteral("2_01_02"),
                                       QStringLiteral("--aguardar"), QStringLiteral("30"), QStringLiteral("--entrada"), entrada,
                                       QStringLiteral("--saida"), saida});
    // ASSERT so that a failed run stops here, before its standard output is parsed as JSON, and
    // shows what it wrote to standard error.
    ASSERT_EQ(envio.Codigo, 0) << envio.Erro.toStdString();
    const QJsonObject lote = envio.Json().object();
    const QString protocolo = lote[QStringLiteral("protocolo")].toString();
    // The protocol goes to standard error while standard output carries only the JSON, so the two
    // must agree.
    EXPECT_TRUE(envio.Erro.contains(QStringLiteral("Protocolo: ") + protocolo)) << envio.Erro.toStdString();
    EXPECT_EQ(lote[QStringLiteral("cdResposta")].toInt(), 2) << envio.Saida.toStdString();
    const QJsonArray eventos = lote[QStringLiteral("eventos")].toArray();
    ASSERT_EQ(eventos.size(), 4);  // R-1000, two R-2010, R-2099
    for (const QJsonValue &v : eventos) {
        const QJsonObject e = v.toObject();
        EXPECT_EQ(e[QStringLiteral("cdRetorno")].toInt(), 0) << e[QStringLiteral("descRetorno")].toString().toStdString();
        EXPECT_FALSE(e[QStringLiteral("nrRecArqBase")].toString().isEmpty());
        // Each event's answer carries the protocol of the batch it came in.
        EXPECT_EQ(e[QStringLiteral("nrProtEntr")].toString(), protocolo);
    }
    // The last entry is typed R-9011 rather than R-2099, and the check on "totais" below requires
    // it to carry totals.
    EXPECT_EQ(eventos.last().toObject()[QStringLiteral("tipo")].toString(), QStringLiteral("R-9011"));
    // Kept with --saida: the batch as posted, the post's answer and the query's, by protocol.
    const QStringList guardados = QDir(saida).entryList({QStringLiteral("Reinf-lote-*")}, QDir::Files, QDir::Name);
    // QDir::Name sorts the listing, so the expected list must follow that order: "-rec" before
    // "-ret", then the file named by the first event's Id.
    EXPECT_EQ(guardados, (QStringList{QStringLiteral("Reinf-lote-") + protocolo + QStringLiteral("-rec.xml"),
                                      QStringLiteral("Reinf-lote-") + protocolo + QStringLiteral("-ret.xml"),
                                      QStringLiteral("Reinf-lote-") + eventos[0].toObject()[QStringLiteral("Id")].toString()
                                          + QStringLiteral(".xml")}));
    EXPECT_FALSE(eventos.last().toObject()[QStringLiteral("totais")].toArray().isEmpty());

    // The batch again by its protocol, and the first R-2010's receipt by its key.
    const TSaidaCli consulta = fRodar(s, {QStringLiteral("consultar"), QStringLiteral("--versao"), QStringLiteral("2_01_02"),
                                          QStringLiteral("--protocolo"), protocolo});
    ASSERT_EQ(consulta.Codigo, 0) << consulta.Erro.toStdString();
    // The whole events array must equal the one the send printed, not just its size.
    EXPECT_EQ(consulta.Json().object()[QStringLiteral("eventos")].toArray(), eventos);

    // Index 1 is the first R-2010, given the order of the four answers.
    const QJsonObject r2010 = eventos[1].toObject();
    // The receipt query names the event by its key (type, contributor, period, establishment and
    // provider) and uses no protocol.
    const TSaidaCli recibo = fRodar(s, {QStringLiteral("consultar-recibo"), QStringLiteral("--evento"), QStringLiteral("R-2010"),
                                        QStringLiteral("--contribuinte"), c.a1Valido.cnpj, QStringLiteral("--periodo"),
                                        QStringLiteral("2018-05"), QStringLiteral("--estabelecimento"), c.a1Valido.cnpj,
                                        QStringLiteral("--prestador"), QStringLiteral("45763012000106")});
    ASSERT_EQ(recibo.Codigo, 0) << recibo.Erro.toStdString();
    const QJsonArray recibos = recibo.Json().object()[QStringLiteral("eventos")].toArray();
    QStringList numeros;
    for (const QJsonValue &v : recibos)
        numeros << v.toObject()[QStringLiteral("nrRecibo")].toString();
    // The query may return several receipts, so the send's nrRecArqBase only has to be among them.
    EXPECT_TRUE(numeros.contains(r2010[QStringLiteral("nrRecArqBase")].toString())) << recibo.Saida.toStdString();
}

TEST(EnviarAssincronoCli, RefusalsGoToStandardErrorWithWhatToDo)
{
    const auto &c = fCertificadosTeste();
    // Each case names the faults the local service injects, the command line without the shared
    // options, and a piece of text standard error must contain.
    struct TCaso
    {
        const char *nome;
        std::set<ServicoReinf::TFalha> falhas;
        QStringList argumentos;
        const char *mensagem;
    };
    const QStringList enviar{QStringLiteral("enviar"), QStringLiteral("--versao"), QStringLiteral("2_01_02")};
    const TCaso casos[] = {
        {"lote recusado", {ServicoReinf::TFalha::Http422}, enviar, "corrija as ocorrências abaixo"},
        {"serviço ocupado", {ServicoReinf::TFalha::Http423}, enviar, "aguarde alguns minutos"},
        {"erro interno", {ServicoReinf::TFalha::Http500}, enviar, "tente novamente mais tarde"},
        {"aguardar sem 2.1.2", {}, {QStringLiteral("enviar"), QStringLiteral("--aguardar"), QStringLiteral("5")},
         "--aguardar acompanha --versao 2_01_02"},
        {"protocolo desconhecido", {},
         {QStringLiteral("consultar"), QStringLiteral("--versao"), QStringLiteral("2_01_02"), QStringLiteral("--protocolo"),
          QStringLiteral("2.201805.999")},
         "confira o protocolo"},
        {"chave incompleta", {},
         {QStringLiteral("consultar-recibo"), QStringLiteral("--evento"), QStringLiteral("R-2010"),
          QStringLiteral("--contribuinte"), c.a1Valido.cnpj},
         "perApur"},
    };
    // A fresh TServicoComIni per case, so one case's injected faults never reach the next.
    for (const TCaso &caso : casos) {
        TServicoComIni s(caso.falhas);
        QStringList argumentos = caso.argumentos;
        // Only enviar takes an input file; the consultar cases run with their arguments as given.
        if (argumentos.first() == QLatin1String("enviar")) {
            const QString entrada = s.Caminho(QStringLiteral("eventos.json"));
            pGravar(entrada, fEntradaEventos(c.a1Valido.cnpj, QStringLiteral("2018-05"), 1, true, false));
            argumentos << QStringLiteral("--entrada") << entrada;
        }
        const TSaidaCli r = fRodar(s, argumentos);
        // Every refusal, whether from the service's HTTP status or from the options, exits with
        // status 1.
        EXPECT_EQ(r.Codigo, 1) << caso.nome;
        EXPECT_TRUE(r.Erro.contains(QString::fromUtf8(caso.mensagem))) << caso.nome << ": " << r.Erro.toStdString();
        // The password fed on standard input must never be echoed back in the message.
        EXPECT_FALSE(r.Erro.contains(c.a1Valido.senha)) << caso.nome;
    }
}

} // namespace
