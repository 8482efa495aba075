#pragma once

#include "reinf/documents/ConversaoReinf.h"

#include <QDateTime>
#include <QString>

// What the event documents need from the Reinf component that owns them: the settings
// they read, the signing and schema-check facade, and the clock and random draw of the
// identifiers (a fixed clock gives reproducible documents). The documents stay below
// the transmission layer: the component implements this, the documents never see it.
class IReinfComponente
{
public:
    virtual ~IReinfComponente() = default;

    // Layout version (general settings `VersaoDF`).
    virtual TVersaoReinf fVersaoDF() const = 0;
    // Contributor type (general settings `TipoContribuinte`).
    virtual TContribuinte fTipoContribuinte() const = 0;
    // Raise the complete validator text on a schema failure (`ExibirErroSchema`).
    [[nodiscard]] virtual bool fExibirErroSchema() const = 0;
    // Schema folder and save folder, trimmed and ending with a separator.
    virtual QString fPathSchemas() const = 0;
    virtual QString fPathSalvar() const = 0;

    // The namespace of the document being signed, handed to the signing layer.
    virtual void pDefinirNamespace(const QString &namespaceUri) = 0;
    // Enveloped signature of the element `infElement` (referenced by its attribute
    // `idAttr`) as the last child of `docElement`; returns the signed text. Raises on failure.
    virtual QString fAssinar(const QString &xml, const QString &docElement,
                             const QString &infElement, const QString &idAttr) = 0;
    // Schema check: true when valid, otherwise false with the validator's text.
    [[nodiscard]] virtual bool fValidar(const QString &xml, const QString &arquivoSchema, QString &msgErro) = 0;

    // The moment written in identifiers; the current local time unless fixed.
    virtual QDateTime fAgora() const { return QDateTime::currentDateTime(); }
    // A number from 0 to `maximo` for identifiers without a sequence.
    virtual int fSortear(int maximo);
};
