#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

// An element of an event document as the rules read it: local name, trimmed text, the
// id attribute, its path from the event's own /Reinf and the layout version of the
// nearest Reinf element's namespace ("1_03_02"). Light on purpose: a hundred events of
// ten invoices are read in a few milliseconds.
struct TNoXml
{
    QString Nome;
    QString Texto;
    QString Id;
    QString Versao; // on Reinf elements
    std::vector<TNoXml> Filhos;
    const TNoXml *Pai = nullptr; // set once the whole document is read

    // "/Reinf/evtServTom/..." from the nearest Reinf; made only when a rule fails.
    [[nodiscard]] QString fCaminho() const;
    // The layout version of the nearest Reinf.
    [[nodiscard]] QString fVersao() const;

    [[nodiscard]] const TNoXml *fFilho(QStringView nome) const;
    [[nodiscard]] const TNoXml *fFilho(QLatin1StringView nome) const;
    [[nodiscard]] std::vector<const TNoXml *> fFilhos(QStringView nome) const;
    // The child's text; empty when the child is absent.
    [[nodiscard]] QString fTexto(QStringView nome) const;
};

// Reads a document; false with a message when it is not well-formed XML or nests deeper
// than any event does.
[[nodiscard]] bool fLerXmlRegras(const QByteArray &xml, TNoXml &raiz, QString &erro);
