#pragma once

#include "common/Mensagens.h"

// The messages of the engine on a terminal: each on standard error after its kind
// ("Aviso: ..."); a question is answered "Não", since nobody is there to answer.
class TMensagensConsole final : public IMensagens
{
public:
    void pMostrar(TTipoMensagem tipo, const QString &texto) override;
    bool fPerguntar(TTipoMensagem tipo, const QString &pergunta) override;
};
