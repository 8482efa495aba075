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
    [[nodiscard]] bool LerXml();
    // Why the last LerXml answered false (the text refused, cut off or holding a value
    // that cannot be read); empty after a full read.
    const QString &Erro() const { return FErro; }

    TLeitor Leitor;
    TEvtTotalContrib evtTotalContrib;
    QString XML;

private:
    QString FErro;
    void pLerTotais();
};
