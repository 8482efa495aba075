// A batch and its return split by event: each row's text is the envelope around its own
// event only, cut out of the original text byte for byte.
#include "common/QStringGTest.h"
#include "export/controller/TDivisaoLoteEventos.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString fArquivo(const char *nome)
{
    QFile f(QStringLiteral(CORVEX_TEST_DATA_DIR "/retornos/") + QLatin1String(nome));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A text made of a head, events and a tail, with what each row must get.
struct TCaso
{
    const char *nome;
    QString cabeca;
    QStringList eventos;
    QString separador; // between events; not part of any row's text
    QString cauda;
    QStringList ids;
    QString fTexto() const { return cabeca + eventos.join(separador) + cauda; }
};

QString fEventoProcesso(int i)
{
    return QStringLiteral("<evento id=\"ID%1\"><Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtTabProcesso/v1_03_02\">"
                          "<evtTabProcesso id=\"ID%1\"><a>S&#227;o &amp; &lt;x&gt; %1</a><b/></evtTabProcesso>"
                          "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><DigestValue>ZG%1=</DigestValue></Signature>"
                          "</Reinf></evento>")
        .arg(i);
}

QList<TCaso> fCasos()
{
    QList<TCaso> casos;
    TCaso lote{"LoteEnviado",
               QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Reinf xmlns=\"http://www.reinf.esocial.gov.br/"
                              "schemas/envioLoteEventos/v1_03_02\"><loteEventos>\n  "),
               {}, QStringLiteral("\n  "), QStringLiteral("\n  </loteEventos></Reinf>"), {}};
    for (int i = 1; i <= 7; ++i) {
        lote.eventos << fEventoProcesso(i);
        lote.ids << QStringLiteral("ID%1").arg(i);
    }
    casos << lote;
    // What a scanner by text could take for a tag or for an event: a '>' inside an
    // attribute, evento in a comment, in CDATA and nested inside an event, and
    // prefixed names.
    casos << TCaso{"MarcasEnganosas",
                   QStringLiteral("<s:Envelope><s:Body><!-- <evento id=\"X\"> --><r:retornoEventos a=\"x>y\">"),
                   {QStringLiteral("<r:evento id='A' b=\"<evento>\"><c><![CDATA[</evento>]]></c><evento id=\"dentro\"/>"
                                   "<evento>interno</evento></r:evento>"),
                    QStringLiteral("<r:evento Id=\"B\"/>"),
                    QStringLiteral("<r:evento id=\"C\"><eventos/></r:evento>")},
                   QStringLiteral("<!-- entre -->"),
                   QStringLiteral("</r:retornoEventos><evento id=\"fora\"/></s:Body></s:Envelope>"),
                   {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}};
    return casos;
}

} // namespace

TEST(DivisaoLoteEventos, CadaLinhaFicaComOEnvelopeESoOSeuEvento)
{
    for (const TCaso &caso : fCasos()) {
        SCOPED_TRACE(caso.nome);
        const TDivisaoLoteEventos divisao(caso.fTexto());
        ASSERT_TRUE(divisao.fTemLista());
        ASSERT_EQ(divisao.fQuantidade(), caso.eventos.size());
        for (qsizetype i = 0; i < caso.eventos.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(divisao.fParte(i), caso.cabeca + caso.eventos.at(i) + caso.cauda);
            EXPECT_EQ(divisao.fId(i), caso.ids.at(i));
            EXPECT_EQ(divisao.fIndiceDoId(caso.ids.at(i)), i);
        }
        // A row beyond the events gets the envelope without any.
        EXPECT_EQ(divisao.fParte(caso.eventos.size()), caso.cabeca + caso.cauda);
        EXPECT_EQ(divisao.fIndiceDoId(QStringLiteral("nenhum")), -1);
        EXPECT_EQ(divisao.fIndiceDoId(QString()), -1);
    }
}

// The four receipts of a processed batch: each row's text is a batch return of its own
// that an XML reader takes, with that receipt only, its bytes those of the answer.
TEST(DivisaoLoteEventos, RetornoDoLoteComQuatroEventos)
{
    const QString retorno = fArquivo("lote-processado-1_03_02.xml");
    ASSERT_FALSE(retorno.isEmpty());
    const TDivisaoLoteEventos divisao(retorno);
    ASSERT_EQ(divisao.fQuantidade(), 4);
    const qsizetype inicio = retorno.indexOf(QStringLiteral("<evento "));
    const qsizetype fim = retorno.lastIndexOf(QStringLiteral("</evento>")) + 9;
    for (qsizetype i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QString parte = divisao.fParte(i);
        const QString id = QStringLiteral("ID112345678000000201805311405090000%1").arg(i + 1);
        EXPECT_EQ(divisao.fId(i), id);
        EXPECT_TRUE(parte.startsWith(retorno.left(inicio)));
        EXPECT_TRUE(parte.endsWith(retorno.mid(fim)));
        const QString evento = parte.mid(inicio, parte.size() - inicio - (retorno.size() - fim));
        EXPECT_TRUE(retorno.contains(evento));
        EXPECT_TRUE(evento.startsWith(QStringLiteral("<evento id=\"") + id + QStringLiteral("\">")));
        EXPECT_EQ(evento.count(QStringLiteral("</evento>")), 1);
        QDomDocument documento;
        EXPECT_TRUE(bool(documento.setContent(parte)));
        EXPECT_EQ(documento.elementsByTagName(QStringLiteral("evento")).size(), 1);
    }
}

TEST(DivisaoLoteEventos, TextoSemListaOuCortadoFicaInteiro)
{
    for (const QString &texto : {QStringLiteral("<a><b/></a>"), QStringLiteral("não é xml <"),
                                 QStringLiteral("<Reinf><loteEventos><evento id=\"1\"><x></evento>"),
                                 QStringLiteral("<Reinf><loteEventos><evento id=\"1\" a=\"></loteEventos>")}) {
        SCOPED_TRACE(texto.toStdString());
        const TDivisaoLoteEventos divisao(texto);
        EXPECT_FALSE(divisao.fTemLista());
        EXPECT_EQ(divisao.fParte(0), texto);
        EXPECT_EQ(divisao.fParte(3), texto);
    }
}
