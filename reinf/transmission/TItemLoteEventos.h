#pragma once

#include "reinf/documents/ConversaoReinf.h"
#include "reinf/documents/TLeitor.h"

#include <QByteArray>
#include <QString>

// One event document of a batch, as signed (UTF-8).
class TItemLoteEventos
{
public:
    QByteArray XML;
    QString NomeArq;
    TTipoEvento TipoEvento = TTipoEvento::teR1000;
    TLeitor Leitor;

    // "ID" and the decimal digits among the 38 characters that begin 4 characters after
    // the first "id=" of the document (past the opening quote); empty without "id=".
    QString IDEvento() const;
};
