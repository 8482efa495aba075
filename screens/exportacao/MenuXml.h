#pragma once

#include "screens/comum/SalvarArquivo.h"

#include <QString>

#include <functional>

class QPlainTextEdit;
class QWidget;

// The context menu of a window's XML memo: "Formatar XML", "Selecionar tudo" and
// "Salvar arquivo XML" (the window decides how it saves). Formatting gives the memo
// both scroll bars and replaces its text by the indented XML, under the hourglass.
void pInstalarMenuXml(QPlainTextEdit *memo, std::function<void()> salvar);
void pFormatarXmlMemo(QPlainTextEdit *memo);

// The XML file the user names in a save dialog that suggests the given name; empty
// when cancelled.
[[nodiscard]] QString fEscolherArquivoXml(QWidget *pai, const QString &sugerido);

// Writes the memo's lines into the file the user named (an existing file is replaced)
// and tells the user where it went; false when the file cannot be written (the user is
// told why).
[[nodiscard]] bool fGravarLinhasMemo(const QPlainTextEdit *memo, const QString &arquivo);
