#pragma once

#include "reinf/documents/TIdeTransmissor.h"
#include "reinf/documents/TLeitor.h"
#include "reinf/documents/TStatus.h"
#include "reinf/documents/TeventoCollection.h"

#include <QString>

// The answer to a sent batch: its status and occurrences and, per event, the receipt
// document (R-5001) with its totals.
class TRetEnvioLote
{
public:
    // Reads Leitor.Arquivo. Never raises: false when the text is no batch return, is cut
    // off or holds a value that cannot be read; what was read before stays.
    [[nodiscard]] bool LerXml();
    // Why the last LerXml answered false (the text refused, cut off or holding a value
    // that cannot be read); empty after a full read.
    const QString &Erro() const { return FErro; }

    TLeitor Leitor;
    QString Id;
    TIdeTransmissor IdeTransmissor;
    TStatus Status;
    TeventoCollection evento;

private:
    QString FErro;
    void pLerLote();
    void pLerStatus();
    void pLerEvento(TeventoCollectionItem &item);
    void pLerInfoTotal(TinfoTotal &total);
};
