#pragma once

#include <QString>

// The sender of a batch, as the batch return names it.
class TIdeTransmissor
{
public:
    QString IdTransmissor;
};
