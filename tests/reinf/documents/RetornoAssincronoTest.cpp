/*
 * Checks the readers of answers: the asynchronous batch answer, a single event answer and the
 * receipts-by-key query. Each test feeds text to a reader's LerXml and inspects its fields or its
 * Erro() message. The batch answer comes from a fixture file, and most failure cases are made by
 * swapping one fragment of that fixture. A failed LerXml must return false, put the reason in
 * Erro() and keep nothing from the refused text. The same reader object can be read again, as the
 * R-9005 test does.
 */
#include "support/QStringGTest.h"

#include "reinf/documents/TRetornoEventoReinf.h"
#include "reinf/documents/TRetornoLoteAssincrono.h"
#include "reinf/documents/TRetornoRecibosEvento.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <utility>

// The readers of the layout 2.1.2 answers: a batch answer the way real ones come (an
// answer id of 26 characters, tpEv "0", a namespace prefix, a date that is no date) is
// read whole; what the system keeps (event Id, status, receipt, protocol) is never
// taken from an answer that gets it wrong; hostile texts are refused, not crashed on.

namespace {

// Returns an empty string when the fixture cannot be opened; the first ASSERT on the read then
// fails.
QString fArquivo(const char *nome)
{
    QFile f(QStringLiteral(CORVEX_TEST_DATA_DIR "/retornos/") + QLatin1String(nome));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(RetornoLoteAssincrono, ARealLookingAnswerIsReadWithEveryEventAnswer)
{
    TRetornoLoteAssincrono r;
    ASSERT_TRUE(r.LerXml(fArquivo("lote-assincrono-2_01_02.xml"))) << r.Erro().toStdString();
    EXPECT_EQ(r.TpInsc, QStringLiteral("1"));
    EXPECT_EQ(r.NrInsc, QStringLiteral("11222333"));
    EXPECT_EQ(r.CdResposta, TRetornoLoteAssincrono::ProcessadoComErros);
    EXPECT_EQ(r.ProtocoloEnvio, QStringLiteral("2.202612.31686015"));
    EXPECT_TRUE(r.DhRecepcao.isValid());
    EXPECT_EQ(r.VersaoAplicativoProcessamento, QStringLiteral("4.5.6"));
    ASSERT_EQ(r.Eventos.size(), 3u);

    // fEvento finds an event answer by the Id of its evento element and returns null when none
    // matches. The ASSERT keeps the dereference below from running on null.
    const TRetornoLoteAssincrono::TEvento *aceito = r.fEvento(QStringLiteral("ID1112223330000002026121710000000001"));
    ASSERT_NE(aceito, nullptr);
    const TRetornoEventoReinf &a = aceito->Retorno;
    EXPECT_EQ(a.Tipo, TTipoRetornoEvento::R9001);
    EXPECT_TRUE(a.fAceito());
    EXPECT_EQ(a.NrRecArqBase, QStringLiteral("12345-11-2026-2010-11222333"));
    // The lookup above matched on the batch's Id, not this 26-character answer id. That is why a
    // malformed answer id still lets the event be found.
    EXPECT_EQ(a.Id, QStringLiteral("ID1112223330000002026121710"));  // 26 characters: kept, not trusted
    EXPECT_EQ(a.TpEv, QStringLiteral("0"));
    // Milliseconds in dhProcess are kept, which is why the expected time carries 500.
    EXPECT_EQ(a.DhProcess, QDateTime(QDate(2026, 12, 17), QTime(10, 21, 0, 500)));
    ASSERT_EQ(a.Totais.size(), 1u);
    EXPECT_EQ(a.Totais[0].Grupo, QStringLiteral("RTom"));
    EXPECT_EQ(a.Totais[0].NrInscEstab, QStringLiteral("11222333000181"));
    EXPECT_EQ(a.Totais[0].Identificacao, QStringLiteral("45763012000106"));
    EXPECT_EQ(a.Totais[0].CR, QStringLiteral("116201"));
    EXPECT_DOUBLE_EQ(a.Totais[0].VlrBase, 1500.0);
    EXPECT_DOUBLE_EQ(a.Totais[0].VlrCR, 165.0);
    // The answer document as received, to be kept with its event.
    EXPECT_TRUE(a.XML.startsWith(QStringLiteral("<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtTotal/v2_01_02\">")));
    EXPECT_TRUE(a.XML.endsWith(QStringLiteral("</Reinf>")));

    const TRetornoEventoReinf &d = r.fEvento(QStringLiteral("ID1112223330000002026121710000000002"))->Retorno;
    // Eventos keeps document order; index 1 is the answer flagged as received before.
    EXPECT_TRUE(r.Eventos[1].EvtDupl);
    EXPECT_EQ(d.CdRetorno, 1);
    EXPECT_TRUE(d.fTemOcorrencia(QStringLiteral("MS0022")));
    EXPECT_EQ(d.NrRecArqBase, QStringLiteral("12000-11-2026-2010-11222333"));  // the original receipt
    // The duplicate's processing date is unreadable in the fixture. The read still succeeds and
    // leaves DhProcess invalid, since this date is not among the values the system relies on.
    EXPECT_FALSE(d.DhProcess.isValid());
    // An answer under a namespace prefix is read, and its XML is kept with that prefix untouched.
    EXPECT_TRUE(d.XML.startsWith(QStringLiteral("<ns2:Reinf")));

    // The closing answer has two totals groups, and the CPRB one carries both a due value, 300,
    // and a suspended value, 10.
    const TRetornoEventoReinf &f = r.Eventos[2].Retorno;
    EXPECT_EQ(f.fNomeTipo(), QStringLiteral("R-9011"));
    EXPECT_EQ(f.IndExistInfo, QStringLiteral("1"));
    EXPECT_EQ(f.IdentEscritDCTF, QStringLiteral("202611001"));
    ASSERT_EQ(f.Totais.size(), 2u);
    EXPECT_EQ(f.Totais[1].Grupo, QStringLiteral("RCPRB"));
    EXPECT_DOUBLE_EQ(f.Totais[1].VlrCR, 300.0);
    EXPECT_DOUBLE_EQ(f.Totais[1].VlrCRSusp, 10.0);
}

// evtDupl is an xs:boolean: "1" says "received before" as "true" does.
TEST(RetornoLoteAssincrono, EvtDuplIsReadAsTheBooleanOfTheSchema)
{
    const QString base = fArquivo("lote-assincrono-2_01_02.xml");
    // The fixture must contain the literal being swapped; otherwise every replace below would
    // change nothing and the test would pass vacuously.
    ASSERT_TRUE(base.contains(QStringLiteral("evtDupl=\"true\"")));
    const std::pair<const char *, bool> casos[] = {{"true", true}, {"1", true}, {"false", false}, {"0", false}};
    for (const auto &[valor, duplicado] : casos) {
        QString texto = base;
        texto.replace(QStringLiteral("evtDupl=\"true\""), QStringLiteral("evtDupl=\"%1\"").arg(QLatin1String(valor)));
        TRetornoLoteAssincrono r;
        ASSERT_TRUE(r.LerXml(texto)) << valor << ": " << r.Erro().toStdString();
        EXPECT_EQ(r.Eventos.at(1).EvtDupl, duplicado) << valor;
    }
}

// What the system relies on is checked; everything else may be wrong without harm.
TEST(RetornoLoteAssincrono, WhatTheSystemKeepsMustBeSound)
{
    // Each case swaps one fragment of the valid fixture and expects LerXml to fail with the given
    // text in Erro(). The base must not be empty, or every case would fail for the wrong reason.
    const QString base = fArquivo("lote-assincrono-2_01_02.xml");
    ASSERT_FALSE(base.isEmpty());
    struct TCaso
    {
        const char *nome;
        const char *de;
        const char *para;
        const char *erro;
    };
    // The "situação desconhecida" fragment runs on to the first receipt, so that only the first
    // event's cdRetorno becomes 7. "Id repetido" gives the third event the first event's Id.
    const TCaso casos[] = {
        {"sem Id", "<evento Id=\"ID1112223330000002026121710000000001\">", "<evento>", "sem Id válido"},
        {"Id que não é de evento", "Id=\"ID1112223330000002026121710000000001\"", "Id=\"../../x\"", "sem Id válido"},
        {"Id repetido", "Id=\"ID1112223330000002026121710000000003\"", "Id=\"ID1112223330000002026121710000000001\"",
         "duas vezes"},
        {"situação desconhecida", "<cdRetorno>0</cdRetorno><descRetorno>SUCESSO</descRetorno></ideStatus></ideRecRetorno>\n"
                                  "              <infoRecEv><nrRecArqBase>12345",
         "<cdRetorno>7</cdRetorno><descRetorno>SUCESSO</descRetorno></ideStatus></ideRecRetorno>\n"
         "              <infoRecEv><nrRecArqBase>12345",
         "cdRetorno \"7\""},
        {"aceito sem recibo", "<nrRecArqBase>12345-11-2026-2010-11222333</nrRecArqBase>", "", "sem o número do recibo"},
        {"recibo com barra", "12345-11-2026-2010-11222333", "12345/../2026", "recibo inválido"},
        {"protocolo com espaço", "<protocoloEnvio>2.202612.31686015</protocoloEnvio>",
         "<protocoloEnvio>2.2026 12</protocoloEnvio>", "protocolo inválido"},
        {"sem cdResposta", "<cdResposta>3</cdResposta>", "", "cdResposta"},
        {"resposta de evento desconhecida", "<evtTotalContrib id", "<evtOutro id", "desconhecido"},
        {"cortado", "</retornoLoteEventosAssincrono>\n</Reinf>", "", "não é um XML válido"},
    };
    for (const TCaso &c : casos) {
        QString texto = base;
        // Guards that the fragment exists, so each case really alters the text.
        ASSERT_TRUE(texto.contains(QString::fromUtf8(c.de))) << c.nome;
        texto.replace(QString::fromUtf8(c.de), QString::fromUtf8(c.para));
        // Renaming only the opening tag would leave a mismatched closing tag. The failure would
        // then be about malformed XML rather than an unknown event answer, so the closing tag is
        // renamed too.
        if (QByteArray(c.nome) == "resposta de evento desconhecida")
            texto.replace(QStringLiteral("</evtTotalContrib>"), QStringLiteral("</evtOutro>"));
        TRetornoLoteAssincrono r;
        EXPECT_FALSE(r.LerXml(texto)) << c.nome;
        EXPECT_TRUE(r.Erro().contains(QString::fromUtf8(c.erro))) << c.nome << ": " << r.Erro().toStdString();
    }
}

TEST(RetornoLoteAssincrono, HostileTextsAreRefusedNotTrusted)
{
    // inicio and fim wrap the payload in descResposta, the field checked empty at the end, so
    // nothing from a hostile text may reach it.
    const QString inicio = QStringLiteral("<Reinf><retornoLoteEventosAssincrono><status><cdResposta>1</cdResposta><descResposta>");
    const QString fim = QStringLiteral("</descResposta></status></retornoLoteEventosAssincrono></Reinf>");
    QString fundo;
    // 200 opening tags that are never closed. The expected error names levels, so nesting depth is
    // checked while reading, before the missing end tags are noticed.
    for (int i = 0; i < 200; ++i)
        fundo += QStringLiteral("<a>");
    struct TCaso
    {
        const char *nome;
        QString texto;
        const char *erro;
    };
    // Both entity cases are refused for declaring a DTD, before any entity is expanded or any
    // external file is read.
    const TCaso casos[] = {
        {"entidades em cascata",
         QStringLiteral("<!DOCTYPE Reinf [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>") + inicio
             + QStringLiteral("&b;") + fim,
         "DTD"},
        {"entidade externa",
         QStringLiteral("<!DOCTYPE Reinf [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>") + inicio + QStringLiteral("&x;") + fim,
         "DTD"},
        {"aninhamento sem fim", inicio + fundo + fim, "níveis"},
        {"trecho enorme", inicio + QString(100000, QLatin1Char('x')) + fim, "trecho"},
        {"vazio", QString(), "vazio"},
        {"dois documentos", inicio + QStringLiteral("x") + fim + QStringLiteral("<Reinf/>"), "XML"},
    };
    for (const TCaso &c : casos) {
        TRetornoLoteAssincrono r;
        EXPECT_FALSE(r.LerXml(c.texto)) << c.nome;
        EXPECT_TRUE(r.Erro().contains(QString::fromUtf8(c.erro))) << c.nome << ": " << r.Erro().toStdString();
        // A refused text leaves DescResposta empty, even where the payload had already been
        // reached.
        EXPECT_TRUE(r.DescResposta.isEmpty()) << c.nome;
    }
}

// Two events answer the key. fReciboAtivo returns the receipt of the second one, the event with
// situacaoEvento 1 and the later reception time.
TEST(RetornoRecibosEvento, ReceiptsByKeyAreReadAndTheActiveOneFound)
{
    const QString texto = QStringLiteral(
        "<?xml version=\"1.0\"?><Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/retornoRecibosChaveEvento/v1_05_01\">"
        "<ideStatus><cdRetorno>1</cdRetorno><descRetorno>Um ou mais eventos encontrados</descRetorno></ideStatus>"
        "<retornoEventos>"
        "<evento id=\"ID1112223330000002026121710000000001\"><dtHoraRecebimento>20261217102030</dtHoraRecebimento>"
        "<nrRecibo>12345-11-2026-2010-11222333</nrRecibo><situacaoEvento>2</situacaoEvento><aplicacaoRecepcao>3</aplicacaoRecepcao></evento>"
        "<evento id=\"ID1112223330000002026121710000000009\"><dtHoraRecebimento>20261218102030</dtHoraRecebimento>"
        "<nrRecibo>12399-11-2026-2010-11222333</nrRecibo><situacaoEvento>1</situacaoEvento><aplicacaoRecepcao>1</aplicacaoRecepcao></evento>"
        "</retornoEventos></Reinf>");
    TRetornoRecibosEvento r;
    ASSERT_TRUE(r.LerXml(texto)) << r.Erro().toStdString();
    EXPECT_EQ(r.CdRetorno, TRetornoRecibosEvento::Encontrados);
    ASSERT_EQ(r.Eventos.size(), 2u);
    EXPECT_EQ(r.Eventos[0].SituacaoEvento, 2);
    EXPECT_EQ(r.Eventos[0].AplicacaoRecepcao, 3);
    EXPECT_EQ(r.fReciboAtivo(), QStringLiteral("12399-11-2026-2010-11222333"));

    struct TCaso
    {
        const char *de;
        const char *para;
        const char *erro;
    };
    // cdRetorno 2 is not an accepted status for this query. A receipt with a space and a truncated
    // Id are refused, and a document without ideStatus is not taken as this answer.
    const TCaso casos[] = {
        {"<cdRetorno>1</cdRetorno>", "<cdRetorno>2</cdRetorno>", "situação válida"},
        {"12399-11-2026-2010-11222333", "12399 11", "recibo inválido"},
        {"ID1112223330000002026121710000000009", "ID1", "Id inválido"},
        {"<ideStatus>", "<outro>", "não é um retorno"},
    };
    for (const TCaso &c : casos) {
        QString t = texto;
        t.replace(QString::fromUtf8(c.de), QString::fromUtf8(c.para));
        // The closing tag is renamed with the opening one, so the document stays well formed and
        // the error is about the missing status block.
        if (QByteArray(c.de) == "<ideStatus>")
            t.replace(QStringLiteral("</ideStatus>"), QStringLiteral("</outro>"));
        TRetornoRecibosEvento x;
        EXPECT_FALSE(x.LerXml(t)) << c.de;
        EXPECT_TRUE(x.Erro().contains(QString::fromUtf8(c.erro))) << c.de << ": " << x.Erro().toStdString();
    }
}

} // namespace

namespace {

// The answer to an R-4000 event (R-9005): its protocol is nrProtLote, its totals per
// revenue code with the calculated value taken over the informed one.
TEST(RetornoEventoReinf, AnR9005IsReadWithItsTotalsPerRevenueCode)
{
    const QString texto = QStringLiteral(
        "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtRet/v2_01_02\"><evtRet id=\"ID1112223330000002026121710000000007\">"
        "<ideEvento><perApur>2026-11</perApur></ideEvento><ideContri><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideContri>"
        "<ideRecRetorno><ideStatus><cdRetorno>0</cdRetorno><descRetorno>SUCESSO</descRetorno></ideStatus></ideRecRetorno>"
        "<infoRecEv><nrRecArqBase>5-11-2026-4020-11222333</nrRecArqBase><nrProtLote>2.202612.7</nrProtLote>"
        "<dhRecepcao>2026-12-17T10:20:30</dhRecepcao><dhProcess>2026-12-17T10:21:00</dhProcess><tpEv>R-4020</tpEv>"
        "<idEv>ID1112223330000002026121710000000005</idEv><hash>abc=</hash></infoRecEv>"
        "<infoTotal><ideEstab><tpInsc>1</tpInsc><nrInsc>11222333000181</nrInsc><nrInscBenef>45763012000106</nrInscBenef>"
        "<totApurMen><CRMen>170806</CRMen><vlrBaseCRMen>1000,00</vlrBaseCRMen><totApurTribMen><vlrCRMenInf>15,00</vlrCRMenInf>"
        "<vlrCRMenCalc>15,50</vlrCRMenCalc></totApurTribMen></totApurMen>"
        "<totApurQui><perApurQui>1</perApurQui><CRQui>598501</CRQui><vlrBaseCRQui>200,00</vlrBaseCRQui>"
        "<totApurTribQui><vlrCRQuiInf>3,00</vlrCRQuiInf></totApurTribQui></totApurQui>"
        "</ideEstab></infoTotal></evtRet></Reinf>");
    // Amounts are written with a decimal comma, "1000,00", and read as 1000.0.
    TRetornoEventoReinf r;
    ASSERT_TRUE(r.LerXml(texto)) << r.Erro().toStdString();
    EXPECT_EQ(r.fNomeTipo(), QStringLiteral("R-9005"));
    // For this answer the protocol field is filled from nrProtLote.
    EXPECT_EQ(r.NrProtEntr, QStringLiteral("2.202612.7"));
    EXPECT_EQ(r.NrRecArqBase, QStringLiteral("5-11-2026-4020-11222333"));
    ASSERT_EQ(r.Totais.size(), 2u);
    EXPECT_EQ(r.Totais[0].Grupo, QStringLiteral("totApurMen"));
    EXPECT_EQ(r.Totais[0].Identificacao, QStringLiteral("45763012000106"));
    EXPECT_EQ(r.Totais[0].CR, QStringLiteral("170806"));
    EXPECT_DOUBLE_EQ(r.Totais[0].VlrBase, 1000.0);
    // The monthly total has both vlrCRMenInf 15,00 and vlrCRMenCalc 15,50, and VlrCR takes the
    // calculated 15.5.
    EXPECT_DOUBLE_EQ(r.Totais[0].VlrCR, 15.5);
    EXPECT_EQ(r.Totais[1].Periodo, QStringLiteral("1"));
    // The fortnightly total has only the informed 3,00, so VlrCR falls back to it, and perApurQui
    // is kept as Periodo "1".
    EXPECT_DOUBLE_EQ(r.Totais[1].VlrCR, 3.0);

    // An R-9005 knows no "processing" status: only R-9001 answers 2.
    QString processando = texto;
    processando.replace(QStringLiteral("<cdRetorno>0</cdRetorno>"), QStringLiteral("<cdRetorno>2</cdRetorno>"));
    // The same reader object is reused; cdRetorno 2 makes this R-9005 read fail.
    EXPECT_FALSE(r.LerXml(processando));
}

} // namespace
