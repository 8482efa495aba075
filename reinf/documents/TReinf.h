#pragma once

#include <QString>

// What every Reinf document carries: its identifier and the sequence part of it
// (0 draws one at random).
class TReinf
{
public:
    virtual ~TReinf() = default;

    QString Id;
    int Sequencial = 0;
};
