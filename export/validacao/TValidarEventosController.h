#pragma once

#include "export/validacao/rParametrosValidaPropriedades.h"

#include <QString>

class TCvxReinf;

// Lists every enumerated field of a component's events that holds no valid value, so
// a batch that failed on one can tell the user what to fill. Only the fields each class
// declares itself are walked; the items of lists are not.
class TValidarEventosController
{
public:
    explicit TValidarEventosController(TCvxReinf &ACvxReinf);

    // True when no field was found (also for an event number without a collection, or
    // an empty one); otherwise false with the list in MsgErro.
    [[nodiscard]] bool fValidarDadosExportacao(int nTabela, QString &MsgErro);

    // Runs the validation and, when it finds fields, hands the list trimmed to the
    // error window of the message interface. The result is the validation's.
    [[nodiscard]] bool fValidarEExibirErros(int nTabela);

    int Tabela() const { return FTabela; }

private:
    template <typename TColecao>
    QString fListaDaColecao(TColecao &colecao);
    void pExaminar(rParametrosValidaPropriedades &parametros) const;

    int FTabela = 0;
    TCvxReinf &FCvxReinf;
};
