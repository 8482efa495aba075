// The receipt-query key read from an event as it was posted, for each kind of event the
// export sends, and the texts that give no key.
#include "export/controller/ChaveReciboEvento.h"

#include <gtest/gtest.h>

namespace {

// Wraps a body in a Reinf event whose root is raiz, with period 2024-05, contributor 1/11222333,
// and a Signature holding another tpInsc (9). The expected keys all carry 1, which shows the
// signature's 9 is never taken.
QString fEvento(const char *raiz, const QString &corpo)
{
    return QStringLiteral("<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/x/v2_01_02\"><%1 id=\"ID1\">"
                          "<ideEvento><perApur>2024-05</perApur><tpAmb>2</tpAmb></ideEvento>"
                          "<ideContri><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideContri>%2</%1>"
                          "<Signature><SignedInfo><tpInsc>9</tpInsc></SignedInfo></Signature></Reinf>")
        .arg(QLatin1String(raiz), corpo);
}

// One input text and the key path it must give; the name labels failures through SCOPED_TRACE.
struct TCaso
{
    const char *nome;
    QString xml;
    QString caminho; // empty: no key
};

} // namespace

TEST(ChaveReciboEvento, CaminhoDaConsultaDeCadaTipoDeEvento)
{
    // Each path joins the event number with the contributor's type and number, then the period and
    // establishment or party fields where the event has them. The R-2020 taker 123456789012 comes
    // back padded to fourteen digits, and idePrestServ's tpInsc 7 stays out of the R-2010 key. In
    // the batch part, the inner event's 11222333 is used rather than the batch's 99999999, and
    // evtReabreEvPer gives R2098.
    const TCaso casos[] = {
        {"R-1000", fEvento("evtInfoContri", QStringLiteral("<infoContri><inclusao/></infoContri>")),
         QStringLiteral("R1000/1/11222333")},
        {"R-2010",
         fEvento("evtServTom", QStringLiteral("<infoServTom><ideEstabObra><tpInscEstab>1</tpInscEstab>"
                                              "<nrInscEstab>11222333000262</nrInscEstab><idePrestServ>"
                                              "<cnpjPrestador>45763012000106</cnpjPrestador><tpInsc>7</tpInsc>"
                                              "</idePrestServ></ideEstabObra></infoServTom>")),
         QStringLiteral("R2010/1/11222333/2024-05/1/11222333000262/45763012000106")},
        {"R-2020",
         fEvento("evtServPrest", QStringLiteral("<infoServPrest><ideEstabPrest><tpInscEstabPrest>1</tpInscEstabPrest>"
                                                "<nrInscEstabPrest>11222333000262</nrInscEstabPrest><ideTomador>"
                                                "<tpInscTomador>4</tpInscTomador><nrInscTomador>123456789012"
                                                "</nrInscTomador></ideTomador></ideEstabPrest></infoServPrest>")),
         QStringLiteral("R2020/1/11222333/2024-05/11222333000262/4/00123456789012")},
        {"R-2060",
         fEvento("evtCPRB", QStringLiteral("<infoCPRB><ideEstab><tpInscEstab>1</tpInscEstab>"
                                           "<nrInscEstab>11222333000181</nrInscEstab></ideEstab></infoCPRB>")),
         QStringLiteral("R2060/1/11222333/2024-05/1/11222333000181")},
        {"R-2099", fEvento("evtFechaEvPer", QStringLiteral("<infoFech><evtServTm>S</evtServTm></infoFech>")),
         QStringLiteral("R2099/1/11222333/2024-05")},
        // A batch part: the key of the event inside it.
        {"parte do lote",
         QStringLiteral("<?xml version=\"1.0\"?><Reinf><envioLoteEventos><ideContribuinte><tpInsc>1</tpInsc>"
                        "<nrInsc>99999999</nrInsc></ideContribuinte><eventos><evento Id=\"ID1\">")
             + fEvento("evtReabreEvPer", QString()) + QStringLiteral("</evento></eventos></envioLoteEventos></Reinf>"),
         QStringLiteral("R2098/1/11222333/2024-05")},
        {"R-2010 sem estabelecimento", fEvento("evtServTom", QStringLiteral("<infoServTom/>")), QString()},
        {"evento desconhecido", fEvento("evtOutro", QString()), QString()},
        {"texto que não é XML", QStringLiteral("<Reinf><evtServTom"), QString()},
        {"vazio", QString(), QString()},
    };
    // Every case runs even after one fails, since EXPECT does not stop the loop, and the trace
    // names the case in each message.
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const rChaveReciboEvento chave = fChaveReciboEvento(caso.xml);
        // A key is valid exactly when the case expects a path, so the last four texts (no
        // establishment, unknown root, broken XML, empty) must all give an invalid key.
        EXPECT_EQ(chave.fValida(), !caso.caminho.isEmpty());
        if (chave.fValida()) {
            // The paths are compared as std::string so that a mismatch prints both as readable
            // text.
            EXPECT_EQ(chave.Chave.fCaminho().toStdString(), caso.caminho.toStdString());
        }
    }
}
