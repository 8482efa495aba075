#pragma once

#include "reinf/documents/TEvtTotalContrib.h"
#include "reinf/documents/TLeitor.h"

#include <QString>

// The answer to a query of the consolidated totals of a closed period (R-5011).
class TRetConsulta
{
public:
    // Reads Leitor.Arquivo. Never raises: false when the text is cut off or holds a value
    // that cannot be read; what was read before stays.
    bool LerXml();

    TLeitor Leitor;
    TEvtTotalContrib evtTotalContrib;
    QString XML;

private:
    void pLerTotais();
};
