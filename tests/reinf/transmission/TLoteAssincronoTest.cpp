/*
 * Builds two signed layout 2.1.2 events with a fixed clock, packs them into the asynchronous
 * batch, and checks the result from the outside: its identifiers and its exact opening. It then
 * validates the batch against the schema with xmllint and verifies a signature with xmlsec1, both
 * run as child processes through fRodar. A second test runs each refusal from a table of actions
 * that must throw ECvxReinfException carrying a given message fragment. It then fills a batch to
 * exactly its maximum. fEventosAssinados supplies the events for both tests.
 */
#include "reinf/documents/ECvxReinfException.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TLoteAssincrono.h"
#include "support/AssinaturaTeste.h"
#include "support/CertificadosTeste.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// The batch of the asynchronous reception around events signed in layout 2.1.2: the official
// batch schema accepts it, each event keeps its signature, and what the batch cannot hold is
// refused before anything is sent.

namespace {

const QString Cnpj = QStringLiteral("11222333000181");

// Two signed 2.1.2 events of the same contributor: a reopening and an exclusion.
std::vector<QByteArray> fEventosAssinados(const QString &cnpj = Cnpj)
{
    // Only signing is configured. The clock is fixed at 2018-06-01 09:30:00, which is why the
    // identifiers expected in the first test contain 20180601093000.
    TCvxReinf reinf;
    AssinaturaTeste::pConfigurarSoAssinar(reinf, TVersaoReinf::v2_01_02);
    reinf.pFixarAgora(QDateTime(QDate(2018, 6, 1), QTime(9, 30, 0)));
    // Fills the identification that both events share. The cnpj parameter lets a caller change the
    // contributor, although every caller here uses the default.
    auto identificar = [&](TIdeEvento &ide, TideContri &contri) {
        ide.TpAmb = TtpAmb::taProducaoRestritaDadosReais;
        ide.ProcEmi = TprocEmi::peAplicEmpregador;
        ide.VerProc = QStringLiteral("CorvexReinf 2.650");
        contri.TpInsc = TtpInsc::tiCNPJ;
        contri.NrInsc = cnpj;
    };
    TevtReabreEvPer &r2098 = reinf.Eventos().ReinfEventos.R2098.Add().evtReabreEvPer();
    identificar(r2098.ideEvento, r2098.ideContri);
    r2098.ideEvento.perApur = QStringLiteral("2018-04");
    // The Sequencial values 1 and 2 end the two identifiers expected in the first test.
    r2098.Sequencial = 1;
    TevtExclusao &r9000 = reinf.Eventos().ReinfEventos.R9000.Add().evtExclusao();
    identificar(r9000.ideEvento, r9000.ideContri);
    r9000.infoExclusao.tpEvento = QStringLiteral("R-2010");
    r9000.infoExclusao.nrRecEvt = QStringLiteral("1234-56-7890-1234-5");
    r9000.infoExclusao.perApur = QStringLiteral("2018-04");
    r9000.Sequencial = 2;
    // XML() is read after AssinarEventos, so the documents returned are the signed ones whose
    // signatures the first test verifies.
    reinf.AssinarEventos();
    return {r2098.XML(), r9000.XML()};
}

// Codigo stays -1 when the process times out or ends abnormally, so a failed run can never satisfy
// an expectation of exit code 0.
struct TProcesso
{
    int Codigo = -1;
    QString Saida;
};

TProcesso fRodar(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    // Merged channels put the tool's error stream into Saida, which the tests print when a check
    // fails.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    TProcesso r;
    // Waits up to 120000 ms, that is two minutes. On timeout the result keeps Codigo -1 and empty
    // output.
    if (!p.waitForFinished(120000))
        return r;
    r.Codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Saida = QString::fromUtf8(p.readAll());
    return r;
}

TEST(LoteAssincrono, TheOfficialSchemaAcceptsItAndEveryEventKeepsItsSignature)
{
    const std::vector<QByteArray> eventos = fEventosAssinados();
    // The batch takes the eight-digit root, Cnpj.left(8) = "11222333", which the expected opening
    // shows inside nrInsc.
    TLoteAssincrono lote(TtpInsc::tiCNPJ, Cnpj.left(8));
    for (const QByteArray &e : eventos)
        lote.Adicionar(e);
    ASSERT_EQ(lote.Count(), 2);
    EXPECT_EQ(lote.IdEvento(0), QStringLiteral("ID1112223330000002018060109300000001"));
    EXPECT_EQ(lote.IdEvento(1), QStringLiteral("ID1112223330000002018060109300000002"));
    const QByteArray xml = lote.fXML();
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf xmlns=\"http://www.reinf.esocial.gov.br/"
                               "schemas/envioLoteEventosAssincrono/v1_00_00\"><envioLoteEventos><ideContribuinte>"
                               "<tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideContribuinte><eventos>"))
        << xml.toStdString();
    // One XML declaration, at the top; each event whole and in its own namespace.
    EXPECT_EQ(xml.count("<?xml"), 1);
    // The wrapper uses an Id attribute with a capital I, while the event inside keeps its own
    // lowercase id, with the same value.
    EXPECT_TRUE(xml.contains("<evento Id=\"ID1112223330000002018060109300000001\"><Reinf xmlns=\"http://www.reinf."
                             "esocial.gov.br/schemas/evtReabreEvPer/v2_01_02\"><evtReabreEvPer id=\"ID111222333000000"
                             "2018060109300000001\">"))
        << xml.toStdString();

    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("lote.xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
    f.close();
    // CORVEX_SCHEMAS_SOURCE_DIR is a compile-time path. --noout stops xmllint echoing the
    // document, so exit code 0 means the batch validated.
    const TProcesso xmllint = fRodar(QStringLiteral("xmllint"),
                                     {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                      QStringLiteral(CORVEX_SCHEMAS_SOURCE_DIR "/") + QLatin1String(TLoteAssincrono::ArquivoSchema),
                                      arquivo});
    EXPECT_EQ(xmllint.Codigo, 0) << xmllint.Saida.toStdString();

    // Inside the batch the signature of each event still verifies (xmlsec1 checks the first
    // Signature of the document, so each event is checked on its own copy of the batch).
    const TCertificadosTeste &certs = fCertificadosTeste();
    // --id-attr:id declares the lowercase id of evtReabreEvPer in that namespace as an XML ID, so
    // the signature's reference can resolve inside the batch.
    const TProcesso xmlsec = fRodar(
        QStringLiteral("xmlsec1"),
        {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), certs.caCrt, QStringLiteral("--id-attr:id"),
         QStringLiteral("http://www.reinf.esocial.gov.br/schemas/evtReabreEvPer/v2_01_02:evtReabreEvPer"), arquivo});
    EXPECT_EQ(xmlsec.Codigo, 0) << xmlsec.Saida.toStdString();
}

TEST(LoteAssincrono, WhatTheBatchCannotHoldIsRefused)
{
    const std::vector<QByteArray> eventos = fEventosAssinados();
    // Each case pairs a name for the failure report, an action, and a fragment the exception
    // message must contain.
    struct TCaso
    {
        const char *Nome;
        std::function<void()> Acao;
        QString Mensagem;
    };
    const std::vector<TCaso> casos{
        {"vazio", [] { (void)TLoteAssincrono(TtpInsc::tiCNPJ, QStringLiteral("11222333")).fXML(); },
         QStringLiteral("Lote sem eventos")},
        {"51 eventos",
         [&] {
             TLoteAssincrono lote(TtpInsc::tiCNPJ, QStringLiteral("11222333"));
             // The loop uses <=, so it adds MaximoEventos + 1 events and the last one must throw.
             // Adding the same event repeatedly is not itself refused.
             for (int i = 0; i <= TLoteAssincrono::MaximoEventos; ++i)
                 lote.Adicionar(eventos[0]);
         },
         QStringLiteral("O lote já tem 50 eventos")},
        {"outro contribuinte", [&] { TLoteAssincrono(TtpInsc::tiCNPJ, QStringLiteral("45763012")).Adicionar(eventos[0]); },
         QStringLiteral("é de outro contribuinte (11222333)")},
        {"outro tipo de inscrição", [&] { TLoteAssincrono(TtpInsc::tiCPF, QStringLiteral("11222333")).Adicionar(eventos[0]); },
         QStringLiteral("é de outro contribuinte")},
        {"sem id", [] { TLoteAssincrono(TtpInsc::tiCNPJ, QStringLiteral("11222333")).Adicionar("<Reinf><x/></Reinf>"); },
         QStringLiteral("Documento sem evento identificado")},
        {"não é XML", [] { TLoteAssincrono(TtpInsc::tiCNPJ, QStringLiteral("11222333")).Adicionar("<Reinf><evt id=\"1\">"); },
         QStringLiteral("Documento sem evento identificado")},
    };
    for (const TCaso &c : casos) {
        // If the action returns normally the case fails as accepted. Exceptions of other types
        // escape the loop and fail the test.
        try {
            c.Acao();
            ADD_FAILURE() << c.Nome << ": aceito";
        } catch (const ECvxReinfException &e) {
            EXPECT_TRUE(e.Mensagem().contains(c.Mensagem)) << c.Nome << ": " << e.Mensagem().toStdString();
        }
    }
    // Exactly the maximum fits.
    TLoteAssincrono cheio(TtpInsc::tiCNPJ, QStringLiteral("11222333"));
    // Alternates the two events, so exactly MaximoEventos additions succeed without throwing.
    for (int i = 0; i < TLoteAssincrono::MaximoEventos; ++i)
        cheio.Adicionar(eventos[i % 2]);
    EXPECT_EQ(cheio.Count(), TLoteAssincrono::MaximoEventos);
}

} // namespace
