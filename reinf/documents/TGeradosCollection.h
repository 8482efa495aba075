/*
 * Keeps the files written by the last save as a growing list of items, each holding its event
 * kind, its path and its signed XML.
 */
#pragma once

#include "reinf/documents/ConversaoReinf.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A file written by the last save: event kind, path without ".xml", signed text.
class TGeradosCollectionItem
{
public:
    TTipoEvento TipoEvento = TTipoEvento::teR1000;
    QString PathNome;
    QByteArray XML;
};

class TGeradosCollection
{
public:
    // Appends a default item (teR1000, empty path and XML) and returns it to be filled in. The
    // reference points into FItens, so a later Add or Clear may invalidate it.
    TGeradosCollectionItem &Add()
    {
        FItens.append(TGeradosCollectionItem());
        return FItens.last();
    }
    const TGeradosCollectionItem &Items(int i) const { return FItens.at(i); }
    const TGeradosCollectionItem &operator[](int i) const { return Items(i); }
    int Count() const { return static_cast<int>(FItens.size()); }
    void Clear() { FItens.clear(); }

private:
    QList<TGeradosCollectionItem> FItens;
};
