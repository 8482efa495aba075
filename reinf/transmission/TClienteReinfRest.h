#pragma once

#include "reinf/documents/TRetornoLoteAssincrono.h"
#include "reinf/documents/TRetornoRecibosEvento.h"
#include "reinf/transmission/TChaveEventoReinf.h"
#include "reinf/transmission/TPoliticaEspera.h"
#include "reinf/transmission/TServicosReinfIni.h"

#include <QByteArray>
#include <QString>

class TCvxReinf;
class TDFeSSL;

// What every REST answer tells: its HTTP status, whether it is the answer hoped for
// (Ok), the Portuguese message that says what happened and what to do, the body as
// received (to be kept) and the server's Retry-After.
struct TRespostaRest
{
    int HttpStatus = 0;
    bool Ok = false;
    QString Mensagem;
    QByteArray Corpo;
    int RetryAfterSegundos = -1;
    // 423, 429: the service asks to be called again later.
    [[nodiscard]] bool fTentarMaisTarde() const { return HttpStatus == 423 || HttpStatus == 429; }
};

// The POST of a batch. Ok: 201 with a protocol.
struct TRespostaEnvioRest : TRespostaRest
{
    QString Protocolo;
    TRetornoLoteAssincrono Retorno;  // also on 422 (the occurrences) and 500
};

// The batch query. Ok: the answer was read (cdResposta 1, 2 or 3).
struct TRespostaConsultaLote : TRespostaRest
{
    TRetornoLoteAssincrono Retorno;
    // Still processing, or the service asks for a pause: query again later.
    [[nodiscard]] bool fConsultarDeNovo() const
    {
        return fTentarMaisTarde() || (Ok && Retorno.CdResposta == TRetornoLoteAssincrono::EmProcessamento);
    }
};

// The receipt query. Ok: the answer was read (events found or none).
struct TRespostaConsultaRecibo : TRespostaRest
{
    TRetornoRecibosEvento Retorno;
};

// The REST services of the asynchronous batch (layout 2.1.2): batch reception, batch
// query by protocol and receipt query by event key, over the component's HTTPS (its
// client certificate, the server always verified, the extra CA file, time-out and
// proxy). Addresses come from the endpoint table (sections ReinfRest_H / ReinfRest_P).
//
// Every HTTP status comes back as an answer with its message; only a transport failure
// (no connection, refused certificate in the handshake, time-out) raises ECvxDFeException,
// and a malformed protocol or key raises ECvxReinfException before anything is sent.
class TClienteReinfRest
{
public:
    // The component's facade, environment and endpoint table (Params, else its INI file,
    // else the built-in addresses).
    explicit TClienteReinfRest(TCvxReinf &componente);
    TClienteReinfRest(TDFeSSL &ssl, const TServicosReinfIni &enderecos, bool homologacao);

    // POST /recepcao/lotes with the batch document (application/xml).
    TRespostaEnvioRest fEnviarLote(const QByteArray &loteXml);
    // The same, posted again after a pause while the service answers 423/429 (nothing was
    // received then, so posting again sends nothing twice), until `prazoSegundos` would pass.
    TRespostaEnvioRest fEnviarLote(const QByteArray &loteXml, int prazoSegundos, TPoliticaEspera &politica);
    // GET /consulta/lotes/{protocolo}.
    TRespostaConsultaLote fConsultarLote(const QString &protocolo);
    // Queries until the batch is processed or `prazoSegundos` would pass, waiting as the
    // policy says between queries (423, 429 and cdResposta 1). The last answer comes back.
    TRespostaConsultaLote fAguardarLote(const QString &protocolo, int prazoSegundos, TPoliticaEspera &politica);
    // GET /consulta/reciboevento/{key}.
    TRespostaConsultaRecibo fConsultarRecibo(const TChaveEventoReinf &chave);

    // The address of a service of the table (TServicosReinfIni::Chave...); raises when the
    // endpoint table has none, so a table without REST addresses is never silently replaced.
    QString fUrl(const char *chave) const;

private:
    TRespostaRest fRequisitar(bool post, const QString &url, const QByteArray &corpo);

    TDFeSSL &FSSL;
    TServicosReinfIni FEnderecos;
    bool FHomologacao = true;
};
