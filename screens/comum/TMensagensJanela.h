#pragma once

#include "common/Mensagens.h"

#include <QString>

#include <functional>

class QWidget;

// The engine's messages on the desktop: modal message boxes with the system's titles,
// Portuguese buttons ("OK", "Sim", "Não") and the icon of each kind. Questions offer
// "Sim" and "Não" with "Não" as the default, so Enter never confirms by accident.
class TMensagensJanela final : public IMensagens
{
public:
    // Shows the list of unfilled fields. The window "Erros de preenchimento" installs
    // itself here; until then a plain dialog with the text (selectable) is used.
    using TExibirErros = std::function<void(const QString &msgErro)>;

    void pMostrar(TTipoMensagem tipo, const QString &texto) override;
    [[nodiscard]] bool fPerguntar(TTipoMensagem tipo, const QString &pergunta) override;
    void pExibirErrosPreenchimento(const QString &msgErro) override;

    static void pDefinirJanelaErros(TExibirErros exibir);
    // The plain dialog of unfilled fields (the fallback above).
    static void pExibirErrosSimples(const QString &msgErro);

    // The title of a box of each kind.
    [[nodiscard]] static QString fTitulo(TTipoMensagem tipo);
};

// A question with "Sim", "Não" and "Cancelar" (default "Cancelar"), for the windows
// that offer a third way out. Returns the button pressed.
enum class TResposta { Sim, Nao, Cancelar };
[[nodiscard]] TResposta fPerguntarComCancelar(QWidget *pai, const QString &pergunta);
