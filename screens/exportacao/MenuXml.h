#pragma once

#include <QString>

#include <functional>

class QPlainTextEdit;
class QWidget;

// The context menu of a window's XML memo: "Formatar XML", "Selecionar tudo" and
// "Salvar arquivo XML" (the window decides how it saves). Formatting gives the memo
// both scroll bars and replaces its text by the indented XML, under the hourglass.
void pInstalarMenuXml(QPlainTextEdit *memo, std::function<void()> salvar);
void pFormatarXmlMemo(QPlainTextEdit *memo);

// The folder of a file the user picks in an open-file dialog (filter "XML|*.*",
// initial name "XML"); empty when cancelled. Only the folder is used: the caller
// names the file it writes there.
using TEscolherArquivo = std::function<QString(QWidget *pai)>;
[[nodiscard]] QString fEscolherArquivoXml(QWidget *pai);

// Writes the memo's lines into the file (an existing file is replaced); false when the
// file cannot be written (the user is told).
[[nodiscard]] bool fGravarLinhasMemo(const QPlainTextEdit *memo, const QString &arquivo);
