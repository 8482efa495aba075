#pragma once

#include <QString>

// A validity: first and last month ("2018-05").
class TidePeriodo
{
public:
    QString IniValid;
    QString FimValid;
};
