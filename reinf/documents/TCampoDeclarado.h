#pragma once

#include <functional>

struct TDescricaoClasse;

// One field a class of the documents declares itself, as the field validation of the
// export engine sees it: an enumerated field (is its value one of its enumeration's?)
// or an object field (the object it holds, walked with its own class's description).
// Fields of other kinds are not described.
struct TCampoDeclarado
{
    enum class TTipoCampo { Enumerado, Objeto };

    const char *Nome = "";
    TTipoCampo Tipo = TTipoCampo::Enumerado;
    // The enumeration's type name ("TindSitPJ"), or the declared class's name.
    const char *NomeTipo = "";
    // Enumerated: whether the value held by the object is one of its enumeration's.
    std::function<bool(const void *objeto)> fValorValido;
    // Object: the object held (nullptr when there is none yet) and its class's
    // description. A list of items has no description: its items are reached only by
    // index and are not walked.
    std::function<const void *(const void *objeto)> fObjeto;
    const TDescricaoClasse &(*fDescricao)() = nullptr;
};
