#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QPlainTextEdit;

// "Erros de preenchimento": the list of fields a batch left unfilled, read-only, with
// "Selecionar tudo" (also Ctrl+A) and "Salvar arquivo", which writes the list as
// Lista_de_Erros.txt into a folder the user chooses.
class TFrmErrosPreenchimento : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmErrosPreenchimento(QWidget *pai = nullptr);

    // Shows the text modally.
    static void pExibirErros(const QString &MsgErro, QWidget *pai = nullptr);

    void pDefinirTexto(const QString &texto);
    [[nodiscard]] QString fTexto() const;

    // "Salvar arquivo": asks for the folder and writes the file; false when the choice
    // was cancelled or the file could not be written (the user is told why).
    [[nodiscard]] bool fSalvarArquivo();

    // How the folder is chosen; the default is the platform's folder dialog. Tests put
    // a function that answers at once. An empty answer means "cancelled".
    using TEscolherPasta = std::function<QString(QWidget *janela)>;
    static void pDefinirEscolhaPasta(TEscolherPasta escolha);

    [[nodiscard]] static QString fNomeArquivo() { return QStringLiteral("Lista_de_Erros.txt"); }

private:
    QPlainTextEdit *MmErros = nullptr;
};

// For the message-box implementation of IMensagens: the error window, modal, over `pai`.
void pMostrarErrosPreenchimento(const QString &texto, QWidget *pai);
