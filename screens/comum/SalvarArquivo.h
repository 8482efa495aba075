#pragma once

#include <QString>

#include <functional>

class QWidget;

// "Salvar": a save dialog that suggests a name (in the folder of the last file saved,
// else the user's documents folder) and gives the file the user named, which need not
// exist yet; empty when cancelled. filtro: the dialog's filter ("XML (*.xml)").
[[nodiscard]] QString fEscolherArquivoSalvar(QWidget *pai, const QString &sugerido, const QString &filtro);

// The form the windows take, so that a caller may put another choice in its place.
using TEscolherArquivo = std::function<QString(QWidget *pai, const QString &sugerido)>;

// Writes the text into the file the user named (an existing file is replaced whole, a
// failed write leaves it as it was) and tells where it went, or why it could not be
// written. True when written.
[[nodiscard]] bool fGravarTextoEscolhido(const QString &arquivo, QString texto);

// A name safe for a file from parts that come from the database: anything but letters,
// digits, '.', '-' and '_' becomes '_'.
[[nodiscard]] QString fNomeArquivoSeguro(const QString &nome);
