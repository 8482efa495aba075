#pragma once

#include "reinf/documents/TDescricaoClasse.h"

#include <QString>

// One step of the field validation's walk: the object examined, the description of the
// class whose own fields are examined (nomeClasse is its name) and the lines found so
// far for the current event.
struct rParametrosValidaPropriedades
{
    const void *objItem = nullptr;
    const TDescricaoClasse *descricao = nullptr;
    QString nomeClasse;
    QString MsgErro;
    // Cleared for every event; kept for the callers that log it.
    QString IdRegistro;
};
