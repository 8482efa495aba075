#pragma once

#include "reinf/documents/ConversaoReinf.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The batch document of the asynchronous reception (layout 2.1.2 on): the contributor and up
// to 50 signed event documents, each inside an `evento` whose `Id` repeats the event's `id`.
// The events are carried as signed, without their XML declaration, in their own namespace.
class TLoteAssincrono
{
public:
    static constexpr int MaximoEventos = 50;
    static constexpr auto Namespace =
        "http://www.reinf.esocial.gov.br/schemas/envioLoteEventosAssincrono/v1_00_00";
    static constexpr auto ArquivoSchema = "envioLoteEventosAssincrono-v1_00_00.xsd";

    // `nrInsc` as the events carry it in ideContri (the root of 8 digits, or 11/14).
    TLoteAssincrono(TtpInsc tpInsc, QString nrInsc);

    // An empty batch of the contributor of this signed event document (its ideContri);
    // raises ECvxReinfException when the document names none.
    static TLoteAssincrono fDoContribuinteDe(const QByteArray &eventoAssinado);

    // Adds a signed event document. Raises ECvxReinfException when the batch is full, when
    // the document is not an event with an `id`, or when it is another contributor's.
    void Adicionar(const QByteArray &eventoAssinado);

    // The batch document, with its XML declaration; raises ECvxReinfException when empty.
    [[nodiscard]] QByteArray fXML() const;
    [[nodiscard]] int Count() const { return static_cast<int>(FEventos.size()); }
    [[nodiscard]] const QString &IdEvento(int i) const { return FEventos.at(static_cast<std::size_t>(i)).Id; }

private:
    struct TEvento
    {
        QString Id;
        QByteArray XML;
    };
    TtpInsc FTpInsc;
    QString FNrInsc;
    std::vector<TEvento> FEventos;
};
