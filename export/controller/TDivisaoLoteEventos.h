#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

// A sent batch or a batch return split by event, as each row of the batch stores it:
// the envelope of the batch (everything before the first event and after the last)
// around that row's own event only. The text is scanned once for the whole batch and
// each row's text is cut out of the original, so the stored bytes are the received or
// sent bytes, the cost grows with the batch (not with its square) and whoever reads a
// stored text finds the row's own event as its first one.
class TDivisaoLoteEventos
{
public:
    explicit TDivisaoLoteEventos(const QString &xml);

    // Whether the text holds a list of events (loteEventos or retornoEventos).
    [[nodiscard]] bool fTemLista() const { return FTemLista; }
    [[nodiscard]] qsizetype fQuantidade() const { return FEventos.size(); }
    // The envelope with the i-th event only; with no event when there is no i-th one;
    // the whole text when the text has no list of events.
    [[nodiscard]] QString fParte(qsizetype i) const;
    // The id attribute of the i-th event (empty when it has none).
    [[nodiscard]] QString fId(qsizetype i) const;
    // The position of the event with that id; -1 when none has it (or the id is blank).
    [[nodiscard]] qsizetype fIndiceDoId(const QString &id) const;

private:
    struct TTrecho
    {
        qsizetype Inicio = 0;
        qsizetype Fim = 0; // one past the closing tag
        QString Id;
    };
    QString FXml;
    bool FTemLista = false;
    qsizetype FInicioLista = 0; // where the first event starts (end of the envelope's head)
    qsizetype FFimLista = 0;    // where the envelope's tail starts (after the last event)
    QList<TTrecho> FEventos;
    QHash<QString, qsizetype> FPorId; // first event of each id
};
