/*
 * Calls the three REST services of the asynchronous batch over the component's HTTPS facade and
 * turns each HTTP answer into a result with a Portuguese message. Each call takes its address from
 * fUrl and sends through fRequisitar. It then tries to read the body into the answer's Retorno and
 * picks the message from the status and what was read. fRepetir wraps sending and the batch query,
 * repeating the call after a pause while the answer asks for it and the time allowed still has
 * room. Input is checked before any request, so a bad size, protocol or key raises without sending
 * anything.
 */
#include "reinf/transmission/TClienteReinfRest.h"

#include "reinf/transmission/ECvxDFeException.h"
#include "reinf/transmission/MensagensReinfRest.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TDFeSSL.h"
#include "reinf/transmission/TDFeSSLHttp.h"

#include <QElapsedTimer>

using MensagensReinfRest::TServicoRest;

namespace {

// The largest batch the service takes.
constexpr qsizetype TamanhoMaximoLote = 54LL * 1024 * 1024;
// An answer of these services is far smaller: 50 signed answers of a few kilobytes.
constexpr qsizetype TamanhoMaximoResposta = 16LL * 1024 * 1024;

QString fTextoCorpo(const QByteArray &corpo)
{
    return QString::fromUtf8(corpo);
}

} // namespace

TClienteReinfRest::TClienteReinfRest(TCvxReinf &componente)
    : FSSL(componente.SSL())
{
    TConfiguracoesReinf &conf = componente.Configuracoes();
    FEnderecos.pCarregar(conf.WebServices().Params(), conf.Arquivos().IniServicos());
    FHomologacao = conf.WebServices().Ambiente() == TpcnTipoAmbiente::taHomologacao;
}

TClienteReinfRest::TClienteReinfRest(TDFeSSL &ssl, const TServicosReinfIni &enderecos, bool homologacao)
    : FSSL(ssl)
    , FEnderecos(enderecos)
    , FHomologacao(homologacao)
{
}

QString TClienteReinfRest::fUrl(const char *chave) const
{
    const QString secao = TServicosReinfIni::fSecaoRest(FHomologacao);
    QString url = FEnderecos.fValor(secao, QLatin1String(chave));
    if (url.isEmpty())
        throw ECvxDFeException(QStringLiteral("Endereço do serviço %1 não configurado: informe a chave %1 da seção [%2] "
                                              "no arquivo de endereços dos serviços.")
                                   .arg(QLatin1String(chave), secao));
    // Trailing slashes are dropped so that appending "/" and a protocol or key yields one
    // separator. A value ending in "lotes//" ends in "lotes".
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

TRespostaRest TClienteReinfRest::fRequisitar(bool post, const QString &url, const QByteArray &corpo)
{
    TRequisicaoHttps req;
    req.Url = url;
    req.Metodo = post ? TMetodoHttp::Post : TMetodoHttp::Get;
    req.MimeType = QStringLiteral("application/xml");
    req.Corpo = corpo;
    // The body is kept on every status, since error answers carry the descriptions and occurrences
    // the callers read.
    req.CorpoEmQualquerStatus = true;
    req.TamanhoMaximoResposta = TamanhoMaximoResposta;
    const TRespostaHttps http = FSSL.Requisitar(std::move(req));
    TRespostaRest r;
    r.HttpStatus = http.HTTPResultCode;
    r.Corpo = http.Corpo;
    r.RetryAfterSegundos = http.RetryAfterSegundos;
    return r;
}

TRespostaEnvioRest TClienteReinfRest::fEnviarLote(const QByteArray &loteXml)
{
    // Checked before sending: a batch over 54 MiB raises with the message for the service's 413,
    // and no request is made.
    if (loteXml.size() > TamanhoMaximoLote)
        throw ECvxReinfException(MensagensReinfRest::fMensagemHttp(TServicoRest::EnvioLote, 413));
    TRespostaEnvioRest r;
    // Only the TRespostaRest part is assigned. Protocolo and Retorno stay at their defaults until
    // they are filled below.
    static_cast<TRespostaRest &>(r) = fRequisitar(true, fUrl(TServicosReinfIni::ChaveRecepcaoLotes), loteXml);
    // lido is false for an empty body or one LerXml rejects. Every later branch uses the parsed
    // fields only when it is true.
    const bool lido = !r.Corpo.isEmpty() && r.Retorno.LerXml(fTextoCorpo(r.Corpo));
    if (r.HttpStatus == 201) {
        // A 201 without a readable protocol stays not Ok. Its message says not to resend, because
        // the batch was received.
        r.Protocolo = lido ? r.Retorno.ProtocoloEnvio : QString();
        r.Ok = !r.Protocolo.isEmpty();
        r.Mensagem = r.Ok ? MensagensReinfRest::fMensagemHttp(TServicoRest::EnvioLote, 201)
                                + QStringLiteral(" Protocolo: ") + r.Protocolo
                          : QStringLiteral("A EFD-Reinf recebeu o lote (HTTP 201), mas a resposta não trouxe o protocolo%1: "
                                           "não envie o lote de novo; consulte os recibos dos eventos pela chave.")
                                .arg(r.Retorno.Erro().isEmpty() ? QString() : QStringLiteral(" (") + r.Retorno.Erro() + QLatin1Char(')'));
        return r;
    }
    // Any other status, 422 and 500 included, gets the message for that status, with the service's
    // description and occurrences when they were read. Ok stays false.
    r.Mensagem = MensagensReinfRest::fMensagemHttp(TServicoRest::EnvioLote, r.HttpStatus, lido ? r.Retorno.DescResposta : QString(),
                                                   lido ? r.Retorno.Ocorrencias : std::vector<TOcorrenciaLoteReinf>{});
    return r;
}

TRespostaConsultaLote TClienteReinfRest::fConsultarLote(const QString &protocolo)
{
    const QString p = protocolo.trimmed();
    // The trimmed protocol is checked by LeituraRetornoReinf::fCodigoValido with 49 before any
    // request, so a malformed one never becomes part of the address.
    if (!LeituraRetornoReinf::fCodigoValido(p, 49))
        throw ECvxReinfException(QStringLiteral("Protocolo inválido: \"%1\"").arg(p.left(60)));
    TRespostaConsultaLote r;
    static_cast<TRespostaRest &>(r) =
        fRequisitar(false, fUrl(TServicosReinfIni::ChaveConsultaLotes) + QLatin1Char('/') + p, QByteArray());
    const bool lido = !r.Corpo.isEmpty() && r.Retorno.LerXml(fTextoCorpo(r.Corpo));
    if (r.HttpStatus == 200) {
        // On 200, Ok only says the answer was read. Whether the batch succeeded is in
        // Retorno.CdResposta, which the message reflects.
        r.Ok = lido;
        r.Mensagem = lido ? MensagensReinfRest::fMensagemConsulta(r.Retorno.CdResposta, p, r.Retorno.DescResposta,
                                                                  r.Retorno.Ocorrencias)
                          : QStringLiteral("A resposta da consulta do lote %1 não pôde ser lida (%2): consulte novamente "
                                           "mais tarde.")
                                .arg(p, r.Retorno.Erro());
        return r;
    }
    // A 404 or 422 that still carries a read cdResposta above zero is treated as the service's own
    // answer. A bare 404 points at the configured address instead.
    if (lido && (r.HttpStatus == 404 || r.HttpStatus == 422) && r.Retorno.CdResposta > 0)
        r.Mensagem = MensagensReinfRest::fMensagemConsulta(r.Retorno.CdResposta, p, r.Retorno.DescResposta,
                                                           r.Retorno.Ocorrencias);
    else if (r.HttpStatus == 404)
        r.Mensagem = QStringLiteral("A consulta do lote %1 não foi atendida (HTTP 404 sem a resposta da EFD-Reinf): "
                                    "confira o endereço %2 da seção [%3] no arquivo de endereços dos serviços e "
                                    "consulte novamente.")
                         .arg(p, QLatin1String(TServicosReinfIni::ChaveConsultaLotes),
                              TServicosReinfIni::fSecaoRest(FHomologacao));
    else
        r.Mensagem = MensagensReinfRest::fMensagemHttp(TServicoRest::ConsultaLote, r.HttpStatus,
                                                       lido ? r.Retorno.DescResposta : QString(),
                                                       lido ? r.Retorno.Ocorrencias : std::vector<TOcorrenciaLoteReinf>{});
    return r;
}

namespace {

// Calls again, after the policy's pause, while `deNovo` says so and the next pause still
// fits in the time given; the last answer comes back.
template <typename TResposta, typename FChamada, typename FDeNovo>
TResposta fRepetir(int prazoSegundos, TPoliticaEspera &politica, FChamada chamada, FDeNovo deNovo)
{
    politica.Reiniciar();
    // A negative time counts as zero. The running total in milliseconds adds both the calls and
    // the pauses.
    const qint64 prazoMs = qMax(0, prazoSegundos) * 1000LL;
    qint64 gasto = 0;
    for (;;) {
        QElapsedTimer relogio;
        relogio.start();
        TResposta r = chamada();
        gasto += relogio.elapsed();
        if (!deNovo(r))
            return r;
        const int espera = politica.fProximaEsperaMs(r.RetryAfterSegundos);
        // Example: with 60 s allowed, calls of 2 s and pauses of 10 s, five pauses are taken. The
        // sixth call's answer comes back, since 62 s plus 10 s would pass 60 s.
        if (gasto + espera > prazoMs)
            return r;
        politica.pEsperar(espera);
        gasto += espera;
    }
}

} // namespace

TRespostaEnvioRest TClienteReinfRest::fEnviarLote(const QByteArray &loteXml, int prazoSegundos, TPoliticaEspera &politica)
{
    // Repeats only on 423 or 429. A 201 or any other status returns at once.
    return fRepetir<TRespostaEnvioRest>(prazoSegundos, politica, [&] { return fEnviarLote(loteXml); },
                                        [](const TRespostaEnvioRest &r) { return r.fTentarMaisTarde(); });
}

TRespostaConsultaLote TClienteReinfRest::fAguardarLote(const QString &protocolo, int prazoSegundos,
                                                       TPoliticaEspera &politica)
{
    // Repeats on 423, on 429, or on a read answer still in processing. Any other answer ends the
    // wait.
    return fRepetir<TRespostaConsultaLote>(prazoSegundos, politica, [&] { return fConsultarLote(protocolo); },
                                           [](const TRespostaConsultaLote &r) { return r.fConsultarDeNovo(); });
}

TRespostaConsultaRecibo TClienteReinfRest::fConsultarRecibo(const TChaveEventoReinf &chave)
{
    // Builds and checks the key path first, so a bad key raises before anything is sent.
    const QString caminho = chave.fCaminho();
    TRespostaConsultaRecibo r;
    static_cast<TRespostaRest &>(r) =
        fRequisitar(false, fUrl(TServicosReinfIni::ChaveConsultaRecibo) + QLatin1Char('/') + caminho, QByteArray());
    const bool lido = !r.Corpo.isEmpty() && r.Retorno.LerXml(fTextoCorpo(r.Corpo));
    // A read answer is Ok on 200 or 404 unless its return code is ComErro. An empty event list
    // then gets the 404 message.
    if (lido && (r.HttpStatus == 200 || r.HttpStatus == 404) && r.Retorno.CdRetorno != TRetornoRecibosEvento::ComErro) {
        r.Ok = true;
        r.Mensagem = r.Retorno.Eventos.empty()
                         ? MensagensReinfRest::fMensagemHttp(TServicoRest::ConsultaRecibo, 404)
                         : QStringLiteral("%1 evento(s) encontrado(s) para a chave %2.").arg(r.Retorno.Eventos.size()).arg(caminho);
        return r;
    }
    std::vector<TOcorrenciaLoteReinf> ocorrencias;
    // The event occurrences are copied field by field into the batch occurrence type that the
    // message helper takes.
    for (const TOcorrenciaEventoReinf &o : r.Retorno.Ocorrencias)
        ocorrencias.push_back({o.codResp, o.dscResp, o.tpOcorr, o.localErroAviso});
    if (r.HttpStatus == 200 && !lido)
        r.Mensagem = QStringLiteral("A resposta da consulta de recibos não pôde ser lida (%1): consulte novamente mais tarde.")
                         .arg(r.Retorno.Erro());
    else
        r.Mensagem = MensagensReinfRest::fMensagemHttp(TServicoRest::ConsultaRecibo, r.HttpStatus == 200 ? 422 : r.HttpStatus,
                                                       lido ? r.Retorno.DescRetorno : QString(), ocorrencias);
    return r;
}
