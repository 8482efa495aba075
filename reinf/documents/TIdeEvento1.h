#pragma once

#include <QString>

// The period of an event read from a return.
class TIdeEvento1
{
public:
    QString perApur;
};
