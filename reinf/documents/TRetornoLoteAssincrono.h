#pragma once

#include "reinf/documents/TOcorrenciaRetornoReinf.h"
#include "reinf/documents/TRetornoEventoReinf.h"

#include <QDateTime>
#include <QString>

#include <vector>

// The answer of the asynchronous batch services (retornoLoteEventosAssincrono): of the
// reception (cdResposta 1 with the protocol, 7 refused, 99 internal error) and of the
// batch query (1 still processing, 2 every event processed, 3 some refused, 8 the query
// has errors, 9 no batch for the protocol, 99 internal error).
class TRetornoLoteAssincrono
{
public:
    // Values of cdResposta.
    enum : int {
        EmProcessamento = 1,
        Sucesso = 2,
        ProcessadoComErros = 3,
        LoteRecusado = 7,
        ConsultaComErros = 8,
        LoteNaoEncontrado = 9,
        ErroInterno = 99,
    };

    struct TEvento
    {
        QString Id;            // the Id of the event sent: how an answer finds its event
        bool EvtDupl = false;  // the event had been received before
        TRetornoEventoReinf Retorno;
    };

    // Reads the answer. Never raises; false with Erro() when the text is no batch answer,
    // carries no cdResposta, or an event answer that cannot be trusted (no Id, a bad
    // status or receipt). What was read before the failure stays.
    [[nodiscard]] bool LerXml(const QString &xml);
    const QString &Erro() const { return FErro; }

    // The answer of the event sent with this Id, or null.
    const TEvento *fEvento(const QString &id) const;

    QString TpInsc;
    QString NrInsc;
    int CdResposta = -1;
    QString DescResposta;
    std::vector<TOcorrenciaLoteReinf> Ocorrencias;
    QDateTime DhRecepcao;
    QString VersaoAplicativoRecepcao;
    QString ProtocoloEnvio;
    QString VersaoAplicativoProcessamento;
    std::vector<TEvento> Eventos;

private:
    QString FErro;
};
