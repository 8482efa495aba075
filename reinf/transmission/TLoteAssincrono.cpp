/*
 * Collects signed events of one contributor into a batch document. fDoContribuinteDe reads the
 * contributor from an event and makes an empty batch for it. Adicionar checks the batch limit, the
 * event's id and its contributor, then stores the bytes without their XML declaration. fXML wraps
 * the stored events in the envioLoteEventos envelope. fCabecalho, a streaming scan that stops at
 * the end of ideContri, supplies id, tpInsc and nrInsc to both entry points.
 */
#include "reinf/transmission/TLoteAssincrono.h"

#include "reinf/documents/ECvxReinfException.h"

#include <QXmlStreamReader>

namespace {

struct TCabecalhoEvento
{
    QString Id;
    QString TpInsc;
    QString NrInsc;
};

// The event element's id and its contributor, read from the document itself.
TCabecalhoEvento fCabecalho(const QByteArray &xml)
{
    TCabecalhoEvento c;
    QXmlStreamReader leitor(xml);
    int nivel = 0;
    bool emIdeContri = false;
    while (!leitor.atEnd() && !leitor.hasError()) {
        const QXmlStreamReader::TokenType t = leitor.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++nivel;
            const QStringView nome = leitor.name();
            // Level 1 is the root and level 2 the event element; only the first level-2 element
            // supplies the id.
            if (nivel == 2 && c.Id.isEmpty())
                c.Id = leitor.attributes().value(QStringLiteral("id")).toString();
            else if (nivel == 3 && nome == QLatin1String("ideContri"))
                emIdeContri = true;
            else if (emIdeContri && nome == QLatin1String("tpInsc"))
                c.TpInsc = leitor.readElementText().trimmed();
            else if (emIdeContri && nome == QLatin1String("nrInsc"))
                c.NrInsc = leitor.readElementText().trimmed();
            // readElementText leaves the reader on the element's end, which the loop then never
            // sees, so the level drops here.
            if (leitor.tokenType() == QXmlStreamReader::EndElement)
                --nivel;
        } else if (t == QXmlStreamReader::EndElement) {
            // Returning here leaves the rest of a large signed event unparsed.
            if (nivel == 3 && leitor.name() == QLatin1String("ideContri"))
                return c;
            --nivel;
        }
    }
    // A malformed document loses its id, so both callers reject it.
    if (leitor.hasError())
        c.Id.clear();
    return c;
}

} // namespace

TLoteAssincrono::TLoteAssincrono(TtpInsc tpInsc, QString nrInsc)
    : FTpInsc(tpInsc)
    , FNrInsc(std::move(nrInsc))
{
}

TLoteAssincrono TLoteAssincrono::fDoContribuinteDe(const QByteArray &eventoAssinado)
{
    const TCabecalhoEvento c = fCabecalho(eventoAssinado);
    bool encontrado = false;
    const TtpInsc tipo = fValorDoCodigo<TtpInsc>(c.TpInsc, &encontrado);
    if (c.Id.isEmpty() || !encontrado || c.NrInsc.isEmpty())
        throw ECvxReinfException(QStringLiteral("Documento sem evento identificado: não pode entrar no lote"));
    return TLoteAssincrono(tipo, c.NrInsc);
}

void TLoteAssincrono::Adicionar(const QByteArray &eventoAssinado)
{
    // Checked before parsing, so a full batch rejects even an invalid event with this message.
    if (Count() >= MaximoEventos)
        throw ECvxReinfException(
            QStringLiteral("O lote já tem %1 eventos, o máximo aceito: envie os demais em outro lote").arg(MaximoEventos));
    const TCabecalhoEvento c = fCabecalho(eventoAssinado);
    if (c.Id.isEmpty())
        throw ECvxReinfException(QStringLiteral("Documento sem evento identificado: não pode entrar no lote"));
    // The event's tpInsc text is compared with the code of the batch's type, and nrInsc exactly as
    // text.
    if (c.TpInsc != fCodigo(FTpInsc) || c.NrInsc != FNrInsc)
        throw ECvxReinfException(QStringLiteral("O evento %1 é de outro contribuinte (%2): não pode entrar no lote de %3")
                                     .arg(c.Id, c.NrInsc, FNrInsc));

    QByteArray xml = eventoAssinado.trimmed();
    // The declaration is dropped because each event is embedded inside the batch document, which
    // carries its own.
    if (xml.startsWith("<?xml")) {
        const qsizetype fim = xml.indexOf("?>");
        xml = xml.mid(fim + 2).trimmed();
    }
    FEventos.push_back({c.Id, xml});
}

QByteArray TLoteAssincrono::fXML() const
{
    if (FEventos.empty())
        throw ECvxReinfException(QStringLiteral("Lote sem eventos"));
    QByteArray xml = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf xmlns=\"")
                     + QByteArray(Namespace) + QByteArrayLiteral("\"><envioLoteEventos><ideContribuinte><tpInsc>")
                     + fCodigo(FTpInsc).toLatin1() + QByteArrayLiteral("</tpInsc><nrInsc>") + FNrInsc.toHtmlEscaped().toUtf8()
                     + QByteArrayLiteral("</nrInsc></ideContribuinte><eventos>");
    // Stored event bytes go in unescaped; only the Id attribute and nrInsc are escaped.
    for (const TEvento &e : FEventos)
        xml += QByteArrayLiteral("<evento Id=\"") + e.Id.toHtmlEscaped().toUtf8() + QByteArrayLiteral("\">") + e.XML
               + QByteArrayLiteral("</evento>");
    xml += QByteArrayLiteral("</eventos></envioLoteEventos></Reinf>");
    return xml;
}
