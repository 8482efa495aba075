/*
 * Builds the batch document of a send from the owner's signed event documents and checks it
 * against the batch schema. GerarXML clears the items and collects each collection item's XML
 * through LoadFromString, which makes one item per "</Reinf>"-terminated document, tagged with its
 * event type. It then strips each document's UTF-8 declaration, wraps the document in an evento
 * element whose id comes from IDEvento, stores the result in XML and validates it with
 * ValidarLote.
 */
#include "reinf/transmission/TLoteEventos.h"

#include "reinf/documents/ECvxReinfException.h"
#include "reinf/documents/TEventos.h"
#include "reinf/transmission/ConstantesReinf.h"
#include "reinf/transmission/ECvxDFeException.h"
#include "reinf/transmission/IDonoServicosReinf.h"
#include "reinf/transmission/TDFeSSL.h"

#include <QFileInfo>

namespace {

// Removed only on an exact match (double quotes, upper-case UTF-8); any other spelling of the
// declaration stays inside the evento element.
const QString DeclaracaoUtf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
const QString FimReinf = QStringLiteral("</Reinf>");

} // namespace

QString TItemLoteEventos::IDEvento() const
{
    // Takes the first "id=" anywhere in the document; p + 4 skips it and its opening quote. The
    // digits of the next 38 bytes are kept behind a fixed "ID", so `id="ID1234"` gives "ID1234".
    // No "id=" gives an empty string.
    const qsizetype p = XML.indexOf("id=");
    if (p < 0)
        return QString();
    const QByteArray trecho = XML.mid(p + 4, 38);
    QString id = QStringLiteral("ID");
    for (char c : trecho)
        if (c >= '0' && c <= '9')
            id += QLatin1Char(c);
    return id;
}

TLoteEventos::TLoteEventos(IDonoServicosReinf &dono)
    : FDono(dono)
{
}

TItemLoteEventos &TLoteEventos::Add()
{
    FItens.push_back(std::make_unique<TItemLoteEventos>());
    return *FItens.back();
}

bool TLoteEventos::LoadFromString(const QString &AXMLString)
{
    QString resto = AXMLString;
    qsizetype fim;
    // Each document ends at its "</Reinf>", and whitespace between documents is trimmed; text
    // after the last terminator is dropped. Items are appended, never replaced.
    while ((fim = resto.indexOf(FimReinf)) >= 0) {
        Add().XML = resto.left(fim + FimReinf.size()).toUtf8();
        resto = resto.mid(fim + FimReinf.size()).trimmed();
    }
    return Count() > 0;
}

void TLoteEventos::ColetarEventos()
{
    // Cleared first, so a second GerarXML does not send the previous batch's items again.
    Clear();
    for (TReinfColecaoBase *colecao : FDono.fEventos().ReinfEventos.fColecoes()) {
        for (int i = 0; i < colecao->Count(); ++i) {
            TReinfEventoItem &item = colecao->Item(i);
            // One event's XML may hold several documents, so every item added from index antes on
            // gets this event's type.
            const int antes = Count();
            // Whether it added anything is what the loop below finds in Count().
            static_cast<void>(LoadFromString(QString::fromUtf8(item.Evento().XML())));
            for (int k = antes; k < Count(); ++k)
                Items(k).TipoEvento = item.TipoEvento();
        }
    }
}

void TLoteEventos::GerarXML()
{
    ColetarEventos();
    const QString versao = fVersaoReinfParaStr(FDono.fVersaoDF());
    // The namespace is the base followed by the configured version string, the same version that
    // names the schema in ValidarLote.
    QString xml = QStringLiteral("<Reinf xmlns=\"") + QString::fromLatin1(ReinfLoteNamespaceBase) + versao
        + QStringLiteral("\"><loteEventos>");
    for (const auto &item : FItens) {
        QString evento = QString::fromUtf8(item->XML);
        const qsizetype declaracao = evento.indexOf(DeclaracaoUtf8);
        if (declaracao >= 0)
            evento.remove(declaracao, DeclaracaoUtf8.size());
        xml += QStringLiteral("<evento id=\"") + item->IDEvento() + QStringLiteral("\"> ") + evento
            + QStringLiteral("</evento>");
    }
    xml += QStringLiteral("</loteEventos></Reinf>");
    XML = xml;
    ValidarLote();
}

void TLoteEventos::ValidarLote()
{
    const QString schema = FDono.fPathSchemas() + QStringLiteral("EnvioLoteEventos-v")
        + fVersaoReinfParaStr(FDono.fVersaoDF()) + QStringLiteral(".xsd");
    // A missing schema raises ECvxDFeException whatever ExibirErroSchema says.
    if (!QFileInfo(schema).isFile())
        throw ECvxDFeException(QStringLiteral("Arquivo \r\n") + schema + QStringLiteral("\r\nNão encontrado"));
    QString erro;
    if (!FDono.fSSL().Validar(XML, schema, erro) && FDono.fExibirErroSchema())
        throw ECvxReinfException(QStringLiteral("Houve erro na validação do Lote: ") + erro);
}
