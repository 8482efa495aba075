#pragma once

#include "common/Mensagens.h"

#include <QList>
#include <QStringList>

// Records every message the engine shows and answers questions from a queue
// (default "Não"). Installs itself for its lifetime.
class TMensagensGravadas final : public IMensagens
{
public:
    TMensagensGravadas() { pDefinirMensagens(this); }
    ~TMensagensGravadas() override { pDefinirMensagens(nullptr); }

    void pMostrar(TTipoMensagem tipo, const QString &texto) override
    {
        tipos.append(tipo);
        textos.append(texto);
    }
    bool fPerguntar(TTipoMensagem, const QString &pergunta) override
    {
        perguntas.append(pergunta);
        return respostas.isEmpty() ? false : respostas.takeFirst();
    }
    void pExibirErrosPreenchimento(const QString &msgErro) override { errosPreenchimento.append(msgErro); }
    void pProximaResposta(bool sim) { respostas.append(sim); }
    void pLimpar()
    {
        tipos.clear();
        textos.clear();
        perguntas.clear();
        errosPreenchimento.clear();
    }

    QList<TTipoMensagem> tipos;
    QStringList textos;
    QStringList perguntas;
    // Texts handed to the window of unfilled fields.
    QStringList errosPreenchimento;
    QList<bool> respostas;
};
