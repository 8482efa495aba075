#pragma once

#include "screens/comum/SalvarArquivo.h"

#include <QDialog>
#include <QString>

#include <functional>

class QPlainTextEdit;

// "Erros de preenchimento": the list of fields a batch left unfilled, read-only, with
// "Selecionar tudo" (also Ctrl+A) and "Salvar arquivo", which writes the list into the
// file the user names (Lista_de_Erros.txt suggested).
class TFrmErrosPreenchimento : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmErrosPreenchimento(QWidget *pai = nullptr);

    // Shows the text modally.
    static void pExibirErros(const QString &MsgErro, QWidget *pai = nullptr);

    void pDefinirTexto(const QString &texto);
    [[nodiscard]] QString fTexto() const;

    // "Salvar arquivo": asks for the file in a save dialog and writes it, telling where;
    // false when the choice was cancelled or the file could not be written (the user is
    // told why).
    [[nodiscard]] bool fSalvarArquivo();

    // How the file is chosen; the default is the save dialog. An empty answer means
    // "cancelled"; an empty function puts the default back.
    static void pDefinirEscolhaArquivo(TEscolherArquivo escolha);

    [[nodiscard]] static QString fNomeArquivo() { return QStringLiteral("Lista_de_Erros.txt"); }

private:
    QPlainTextEdit *MmErros = nullptr;
};

// For the message-box implementation of IMensagens: the error window, modal, over `pai`.
void pMostrarErrosPreenchimento(const QString &texto, QWidget *pai);
