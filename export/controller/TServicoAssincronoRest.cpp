#include "export/controller/TServicoAssincronoRest.h"

#include "common/IProgresso.h"
#include "common/InterrupcaoEspera.h"
#include "export/componente/ConfiguracoesExportacao.h"

#include "reinf/documents/ECvxReinfException.h"
#include "reinf/transmission/TClienteReinfRest.h"
#include "reinf/transmission/TCvxReinf.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <exception>

namespace {

// How many times a service that asks for a pause (423, 429) is asked again.
constexpr int TentativasOcupado = 4;

rRetornoEventoAssincrono fRetornoEvento(const TRetornoLoteAssincrono::TEvento &evento)
{
    const TRetornoEventoReinf &r = evento.Retorno;
    QStringList codigos;
    for (const TOcorrenciaEventoReinf &o : r.Ocorrencias)
        codigos << o.codResp.trimmed();
    rRetornoEventoAssincrono retorno;
    retorno.Id = evento.Id.trimmed();
    retorno.XML = r.XML;
    retorno.Recibo = r.NrRecArqBase.trimmed();
    retorno.Processamento = r.DhProcess;
    retorno.Codigo = codigos.isEmpty() ? QString::number(r.CdRetorno) : codigos.first();
    retorno.Status = fStatusRetornoEvento(QString::number(r.CdRetorno), codigos, retorno.Recibo);
    return retorno;
}

// The answers of the batch reception that say the batch was not received: the refusals
// it lists (413, 415, 422, 495/496), its internal error (500), its "too many connections"
// (423, 429) and any other refusal of the request itself (4xx).
bool fNaoRecebido(int status)
{
    return status == 500 || (status >= 400 && status < 500);
}

// A pause that keeps the window alive: slept in short slices, pending events processed
// between them (a service asking for a pause makes the user wait seconds to minutes). A
// termination signal ends it at once.
TPoliticaEspera::TFuncaoEspera fEsperaAtendendo(IProgresso &progresso)
{
    return [&progresso](int milissegundos) {
        constexpr qint64 FatiaMs = 50;
        const InterrupcaoEspera::TCaptura captura;
        QElapsedTimer relogio;
        relogio.start();
        for (qint64 resta = milissegundos; resta > 0 && !InterrupcaoEspera::fPedida();
             resta = milissegundos - relogio.elapsed()) {
            progresso.pProcessarEventos();
            QThread::msleep(static_cast<unsigned long>(std::min(resta, FatiaMs)));
        }
        progresso.pProcessarEventos();
    };
}

// The longest the waits of one request add up to (the stored setting, in seconds).
qint64 fEsperaMaximaMs()
{
    const int segundos = getConfigPadraoComponenteCvxNoBanco(TConfigCert::EsperaMaximaSegundos).toInt();
    return qint64(std::max(segundos, 0)) * 1000;
}

// Asks again, after the policy's waits, while the service asks for a pause: at most
// TentativasOcupado times, and never waiting beyond `esperaMaximaMs` in all (a
// Retry-After of days is not waited for). A termination signal ends the waiting; the
// last answer comes back, still asking for a pause.
template <typename F>
auto fComEspera(F pedir, IProgresso &progresso, qint64 esperaMaximaMs) -> decltype(pedir())
{
    TPoliticaEspera politica(5000, 120000, fEsperaAtendendo(progresso));
    auto r = pedir();
    qint64 esperado = 0;
    while (r.fTentarMaisTarde() && politica.Tentativas() < TentativasOcupado && !InterrupcaoEspera::fPedida()) {
        const int espera = politica.fProximaEsperaMs(r.RetryAfterSegundos);
        if (esperado + espera > esperaMaximaMs)
            break;
        politica.pEsperar(espera);
        esperado += espera;
        if (InterrupcaoEspera::fPedida())
            break;
        r = pedir();
    }
    return r;
}

class TServicoAssincronoRest final : public IServicoAssincrono
{
public:
    TServicoAssincronoRest(TCvxReinf &componente, IProgresso &progresso)
        : FCliente(componente)
        , FProgresso(progresso)
        , FEsperaMaximaMs(fEsperaMaximaMs())
    {
    }
    // The service lives as long as one batch or protocol is handled: by now its rows are
    // stored, so a termination asked for during a wait ends the program here.
    ~TServicoAssincronoRest() override { InterrupcaoEspera::pEncerrarSePedida(); }
    TServicoAssincronoRest(const TServicoAssincronoRest &) = delete;
    TServicoAssincronoRest &operator=(const TServicoAssincronoRest &) = delete;

    rRespostaEnvioLote fEnviarLote(const QByteArray &lote) override
    {
        rRespostaEnvioLote resposta;
        TRespostaEnvioRest r;
        try {
            // An address missing from the endpoint table: nothing can have gone out.
            static_cast<void>(FCliente.fUrl(TServicosReinfIni::ChaveRecepcaoLotes));
        } catch (const std::exception &erro) {
            resposta.Situacao = TSituacaoEnvioLote::Recusado;
            resposta.Mensagem = QString::fromUtf8(erro.what());
            return resposta;
        }
        if (InterrupcaoEspera::fPedida()) {
            // The program is ending: the batches that follow are not posted.
            resposta.Situacao = TSituacaoEnvioLote::Ocupado;
            resposta.Mensagem = QStringLiteral("Envio interrompido: o lote não foi enviado.");
            return resposta;
        }
        try {
            r = fComEspera([&] { return FCliente.fEnviarLote(lote); }, FProgresso, FEsperaMaximaMs);
        } catch (const ECvxReinfException &erro) {
            // Refused before anything went out.
            resposta.Situacao = TSituacaoEnvioLote::Recusado;
            resposta.Mensagem = QString::fromUtf8(erro.what());
            return resposta;
        } catch (const std::exception &erro) {
            resposta.Situacao = TSituacaoEnvioLote::Incerto;
            resposta.Mensagem = QString::fromUtf8(erro.what());
            return resposta;
        }
        resposta.XML = QString::fromUtf8(r.Corpo);
        resposta.Mensagem = r.Mensagem;
        resposta.Codigo = r.Retorno.CdResposta >= 0 ? QString::number(r.Retorno.CdResposta) : QString::number(r.HttpStatus);
        if (r.Ok && !r.Protocolo.trimmed().isEmpty()) {
            resposta.Situacao = TSituacaoEnvioLote::Recebido;
            resposta.Protocolo = r.Protocolo.trimmed();
        } else if (r.HttpStatus == 201) {
            // Received, but its protocol cannot be read: the rows are found by key.
            resposta.Situacao = TSituacaoEnvioLote::Incerto;
        } else if (fNaoRecebido(r.HttpStatus)) {
            resposta.Situacao = r.fTentarMaisTarde() ? TSituacaoEnvioLote::Ocupado : TSituacaoEnvioLote::Recusado;
            resposta.Codigo = QString::number(r.HttpStatus);
        } else {
            // A status the reception does not answer with (a gateway's 502/504, a 200 or
            // 202...): the batch may have been received, so its rows wait and are found by key.
            resposta.Situacao = TSituacaoEnvioLote::Incerto;
            resposta.Codigo = QString::number(r.HttpStatus);
        }
        return resposta;
    }

    rRespostaConsultaLote fConsultarLote(const QString &protocolo) override
    {
        rRespostaConsultaLote resposta;
        TRespostaConsultaLote r;
        try {
            r = fComEspera([&] { return FCliente.fConsultarLote(protocolo); }, FProgresso, FEsperaMaximaMs);
        } catch (const std::exception &erro) {
            resposta.Situacao = TSituacaoConsultaLote::Falha;
            resposta.Mensagem = QString::fromUtf8(erro.what());
            return resposta;
        }
        resposta.XML = QString::fromUtf8(r.Corpo);
        resposta.Mensagem = r.Mensagem;
        if (r.Ok && r.Retorno.CdResposta == TRetornoLoteAssincrono::EmProcessamento) {
            resposta.Situacao = TSituacaoConsultaLote::Processando;
        } else if (r.Ok && (r.Retorno.CdResposta == TRetornoLoteAssincrono::Sucesso
                            || r.Retorno.CdResposta == TRetornoLoteAssincrono::ProcessadoComErros)) {
            resposta.Situacao = TSituacaoConsultaLote::Processado;
            for (const TRetornoLoteAssincrono::TEvento &e : r.Retorno.Eventos)
                resposta.Eventos << fRetornoEvento(e);
        } else if (r.Retorno.CdResposta == TRetornoLoteAssincrono::LoteNaoEncontrado) {
            // Only the service's own answer "no batch for this protocol" (cdResposta 9)
            // has the rows posted again; a bare 404 (an address that is not the query's)
            // says nothing about the batch.
            resposta.Situacao = TSituacaoConsultaLote::Desconhecido;
        } else {
            resposta.Situacao = TSituacaoConsultaLote::Falha;
        }
        return resposta;
    }

    rRespostaConsultaRecibo fConsultarRecibo(const rChaveReciboEvento &chave) override
    {
        rRespostaConsultaRecibo resposta;
        TRespostaConsultaRecibo r;
        try {
            r = fComEspera([&] { return FCliente.fConsultarRecibo(chave.Chave); }, FProgresso, FEsperaMaximaMs);
        } catch (const std::exception &erro) {
            resposta.Mensagem = QString::fromUtf8(erro.what());
            return resposta;
        }
        resposta.Mensagem = r.Mensagem;
        resposta.Respondida = r.Ok;
        for (const TRetornoRecibosEvento::TEvento &e : r.Retorno.Eventos)
            resposta.Recibos << rReciboEncontrado{e.Id.trimmed(), e.NrRecibo.trimmed(), e.SituacaoEvento,
                                                  QString::fromUtf8(r.Corpo)};
        return resposta;
    }

private:
    TClienteReinfRest FCliente;
    IProgresso &FProgresso;
    qint64 FEsperaMaximaMs;
};

} // namespace

std::unique_ptr<IServicoAssincrono> fCriarServicoAssincrono(TCvxReinf &componente, IProgresso &progresso)
{
    return std::make_unique<TServicoAssincronoRest>(componente, progresso);
}
