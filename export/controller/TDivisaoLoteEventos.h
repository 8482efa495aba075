#pragma once

#include <QDomDocument>
#include <QDomNode>
#include <QString>

// The text of a sent batch or of a batch return as each row of the batch stores it:
// the first row the whole text, every next row the text without the events of the rows
// before it. The document is read once for the whole batch and each step only drops
// one event, so storing a batch costs no new reading of its text per row; each text is
// what removing the first evento element row after row gives (fRemovePrimeiraTagEventoNoXML).
class TDivisaoLoteEventos
{
public:
    explicit TDivisaoLoteEventos(const QString &xml);

    // The text of the current row.
    [[nodiscard]] const QString &fAtual() const { return FAtual; }
    // Moves to the next row: drops the first event. A text that cannot be read, or that
    // has no list of events, stays as it is (the user is told once per batch).
    void pProximo();

private:
    QString FAtual;
    QDomDocument FDocumento;
    QDomNode FLista;
    bool FLido = false;
    bool FAvisado = false;
};
