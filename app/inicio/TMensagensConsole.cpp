/*
 * Writes the engine's messages to standard error as `Label: text`, with the label chosen by the
 * message kind. fPerguntar prints the question with `[Não]` appended and always returns false.
 */
#include "app/inicio/TMensagensConsole.h"

#include <cstdio>

namespace {

const char *fRotulo(TTipoMensagem tipo)
{
    switch (tipo) {
    case TTipoMensagem::Informacao: return "Informação";
    case TTipoMensagem::Aviso: return "Aviso";
    case TTipoMensagem::Erro: return "Erro";
    case TTipoMensagem::Confirmacao: return "Pergunta";
    }
    // Reached only for a value outside the four listed kinds, which then gets the Aviso label.
    return "Aviso";
}

} // namespace

void TMensagensConsole::pMostrar(TTipoMensagem tipo, const QString &texto)
{
    std::fprintf(stderr, "%s: %s\n", fRotulo(tipo), texto.toUtf8().constData());
}

bool TMensagensConsole::fPerguntar(TTipoMensagem tipo, const QString &pergunta)
{
    std::fprintf(stderr, "%s: %s [Não]\n", fRotulo(tipo), pergunta.toUtf8().constData());
    return false;
}
