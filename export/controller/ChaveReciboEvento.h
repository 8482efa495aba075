#pragma once

#include "reinf/transmission/TChaveEventoReinf.h"

#include <QString>

// The key by which the tax authority finds the receipt of an event (the receipt query),
// read from the signed event as it was posted: the contributor's inscription, the period
// and the establishment and counterpart of the event where its kind has them.
struct rChaveReciboEvento
{
    TChaveEventoReinf Chave;
    bool Valida = false;
    [[nodiscard]] bool fValida() const { return Valida; }
};

// The key of the first event in the text (an event, or a batch part holding it); not
// valid when the text has no event of a kind the query knows or lacks a field of its key.
[[nodiscard]] rChaveReciboEvento fChaveReciboEvento(const QString &xmlEvento);
