#pragma once

#include "common/IProgresso.h"

#include <QString>

// How the engine reaches the user. Windows install an implementation that shows
// modal boxes with Portuguese buttons; tests install a recorder that can give the
// next answer; headless programs use the default, which writes to standard error
// and answers "Não" to every question.
enum class TTipoMensagem { Informacao, Aviso, Erro, Confirmacao };

class IMensagens
{
public:
    virtual ~IMensagens() = default;
    // A modal message with an OK button.
    virtual void pMostrar(TTipoMensagem tipo, const QString &texto) = 0;
    // A question with "Sim" and "Não"; true for "Sim".
    [[nodiscard]] virtual bool fPerguntar(TTipoMensagem tipo, const QString &pergunta) = 0;
    // The list of fields a batch left unfilled, in the window "Erros de preenchimento"
    // (modal, the text selectable and savable). Without a window it is shown as an error.
    virtual void pExibirErrosPreenchimento(const QString &msgErro) { pMostrar(TTipoMensagem::Erro, msgErro); }
};

// The implementation in force (never null).
IMensagens &Mensagens();
// Installs an implementation; nullptr brings back the default. The caller keeps ownership.
void pDefinirMensagens(IMensagens *mensagens);

// Shortcuts used all over the engine.
void pMostrarAviso(const QString &texto);
void pMostrarErro(const QString &texto);
void pMostrarInformacao(const QString &texto);
[[nodiscard]] bool fConfirmar(const QString &pergunta, TTipoMensagem tipo = TTipoMensagem::Confirmacao);

// Long loops call pProcessarEventos of this between steps so a window can keep
// itself alive and show progress; the default does nothing.
IProgresso &Progresso();
void pDefinirProgresso(IProgresso *progresso);
