#pragma once

#include <QString>
#include <QStringList>

// The settings file of secrets of a demo installation. Values already there are
// kept; missing ones are written: the passwords, the scrambling key and the launch
// token are drawn at random (never built into the program), the software-house
// identification gets the demo company's. The file is readable by its owner only.
class TSegredosDemo
{
public:
    // True when every value is there afterwards; the names written go to gravados.
    [[nodiscard]] static bool fGarantir(QStringList *gravados = nullptr, QString *erro = nullptr);
    // Ten upper-case letters whose scrambling keeps letters and digits printable
    // and never turns one into a blank.
    static QString fNovaChaveEmbaralhamento();
};
