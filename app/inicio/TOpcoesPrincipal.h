#pragma once

#include <QString>
#include <QStringList>

// The options of the main job: the database folder (default: CorvexReinf/Database
// in the user's data folder) and the size of a demo database created there.
struct TOpcoesPrincipal
{
    QString Pasta;     // ends in "/"
    int Empresas = 12;
    int Notas = 2000;
    bool Ajuda = false;

    // Reads the arguments (without the program name); false with the reason in erro.
    [[nodiscard]] static bool fLer(const QStringList &argumentos, TOpcoesPrincipal *opcoes, QString *erro);
    static QString fPastaPadrao();
    static QString fUso();
};
