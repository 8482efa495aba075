/*
 * Reads the receipt-query key from a signed event's XML in one forward pass. Start elements before
 * a known root are skipped, and the root fixes the event kind. The key's leaves are then collected
 * up to the signature. The key is marked valid only when TChaveEventoReinf can build its path from
 * them.
 */
#include "export/controller/ChaveReciboEvento.h"

#include <QHash>
#include <QXmlStreamReader>

#include <exception>

namespace {

// The root element of each event kind and the receipt query's name for it.
struct TTipoChave
{
    const char *Raiz;
    const char *Evento;
};

constexpr TTipoChave Tipos[] = {
    {"evtInfoContri", "R-1000"}, {"evtTabProcesso", "R-1070"}, {"evtServTom", "R-2010"}, {"evtServPrest", "R-2020"},
    {"evtCPRB", "R-2060"},       {"evtReabreEvPer", "R-2098"}, {"evtFechaEvPer", "R-2099"},
};

// The fields a key is made of (leaves of the event).
const QStringList Campos = {QStringLiteral("tpInsc"),        QStringLiteral("nrInsc"),
                            QStringLiteral("perApur"),       QStringLiteral("tpInscEstab"),
                            QStringLiteral("nrInscEstab"),   QStringLiteral("nrInscEstabPrest"),
                            QStringLiteral("cnpjPrestador"), QStringLiteral("tpInscTomador"),
                            QStringLiteral("nrInscTomador")};

} // namespace

rChaveReciboEvento fChaveReciboEvento(const QString &xmlEvento)
{
    rChaveReciboEvento r;
    TChaveEventoReinf &chave = r.Chave;
    chave.Evento.clear();
    QXmlStreamReader leitor(xmlEvento);
    QHash<QString, QString> valores;
    bool emIdeContri = false;
    // Stops at the end of the text or on a parse error; a malformed text keeps whatever was read
    // before the error.
    while (!leitor.atEnd() && !leitor.hasError()) {
        const QXmlStreamReader::TokenType t = leitor.readNext();
        if (t == QXmlStreamReader::EndElement) {
            if (leitor.name() == QLatin1String("ideContri"))
                emIdeContri = false;
            continue;
        }
        if (t != QXmlStreamReader::StartElement)
            continue;
        const QString nome = leitor.name().toString();
        // Until a root is found, each start element is only compared with the roots, so the
        // wrappers of a batch part are passed over.
        if (chave.Evento.isEmpty()) {
            for (const TTipoChave &tipo : Tipos)
                if (nome == QLatin1String(tipo.Raiz))
                    chave.Evento = QLatin1String(tipo.Evento);
            continue;
        }
        if (nome == QLatin1String("ideContri")) {
            emIdeContri = true;
            continue;
        }
        // Nothing from the signature onward is read.
        if (nome == QLatin1String("Signature"))
            break;
        // The contributor's tpInsc/nrInsc are those of ideContri; every other field
        // keeps its first value.
        const bool contribuinte = nome == QLatin1String("tpInsc") || nome == QLatin1String("nrInsc");
        if (!Campos.contains(nome) || contribuinte != emIdeContri || valores.contains(nome))
            continue;
        // Reading the text moves the reader onto the field's end element, so the loop never sees
        // that EndElement.
        valores.insert(nome, leitor.readElementText(QXmlStreamReader::SkipChildElements).trimmed());
    }
    if (chave.Evento.isEmpty())
        return r;
    chave.TpInsc = valores.value(QStringLiteral("tpInsc"));
    chave.NrInsc = valores.value(QStringLiteral("nrInsc"));
    chave.PerApur = valores.value(QStringLiteral("perApur"));
    chave.TpInscEstab = valores.value(QStringLiteral("tpInscEstab"));
    // An R-2020 names its establishment in nrInscEstabPrest, so that leaf fills NrInscEstab.
    chave.NrInscEstab = chave.Evento == QLatin1String("R-2020") ? valores.value(QStringLiteral("nrInscEstabPrest"))
                                                                 : valores.value(QStringLiteral("nrInscEstab"));
    chave.CnpjPrestador = valores.value(QStringLiteral("cnpjPrestador"));
    chave.TpInscTomador = valores.value(QStringLiteral("tpInscTomador"));
    chave.NrInscTomador = valores.value(QStringLiteral("nrInscTomador"));
    // The 14 digits of a CNPJ in the event are the federal direct administration's.
    chave.InscricaoCompleta = chave.NrInsc.size() == 14;
    try {
        // fCaminho is called only to see whether it raises; a field missing for the event's kind
        // makes the key invalid.
        static_cast<void>(chave.fCaminho());
        r.Valida = true;
    } catch (const std::exception &) {
        r.Valida = false;
    }
    return r;
}
