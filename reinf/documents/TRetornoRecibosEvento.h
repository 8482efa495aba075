#pragma once

#include "reinf/documents/TOcorrenciaRetornoReinf.h"

#include <QString>

#include <vector>

// The answer of the receipt query by event key (retornoRecibosChaveEvento): the events
// found, each with its receipt, Id and situation.
class TRetornoRecibosEvento
{
public:
    // Values of cdRetorno.
    enum : int { NenhumEncontrado = 0, Encontrados = 1, ComErro = 3 };

    struct TEvento
    {
        QString Id;
        QString DtHoraRecebimento;  // "AAAAMMDDHHMMSS"
        QString NrProtocolo;
        QString NrRecibo;
        int SituacaoEvento = 0;     // 1 active, 2 rectified, 3 excluded; R-2099: 4 processing, 5 refused
        int AplicacaoRecepcao = 0;  // 1 web service, 2 web portal, 3 asynchronous batch
        QString TpProc;
        QString NrProc;
        QString IniValid;
        QString FimValid;
    };

    // Reads the answer. Never raises; false with Erro() when it is no receipt answer, has
    // no valid status, or lists an event without a sound receipt or Id.
    [[nodiscard]] bool LerXml(const QString &xml);
    const QString &Erro() const { return FErro; }

    // The active event's receipt (situation 1), else the first receipt; empty when none.
    QString fReciboAtivo() const;

    int CdRetorno = -1;
    QString DescRetorno;
    std::vector<TOcorrenciaEventoReinf> Ocorrencias;
    std::vector<TEvento> Eventos;

private:
    QString FErro;
};
