/*
 * Reads the answer of the asynchronous batch services: the root Reinf must hold
 * retornoLoteEventosAssincrono with a numeric cdResposta, after which the contributor,
 * occurrences, reception and processing data are read. Each evento's embedded Reinf document goes
 * to TRetornoEventoReinf::LerNo and is kept in Eventos under its Id. LerXml resets the object
 * first, and fEvento finds an event answer afterwards.
 */
#include "reinf/documents/TRetornoLoteAssincrono.h"

#include "reinf/documents/TArvoreRetorno.h"

#include <QSet>

bool TRetornoLoteAssincrono::LerXml(const QString &xml)
{
    using namespace LeituraRetornoReinf;
    *this = TRetornoLoteAssincrono();
    TNoRetorno raiz;
    // The parse error goes straight into FErro, after the reset.
    if (!fLerArvoreRetorno(xml, raiz, FErro))
        return false;
    const TNoRetorno *lote = raiz.fFilho(u"retornoLoteEventosAssincrono");
    if (raiz.Nome != QLatin1String("Reinf") || !lote) {
        FErro = QStringLiteral("O texto não tem retornoLoteEventosAssincrono.");
        return false;
    }
    if (const TNoRetorno *contri = lote->fFilho(u"ideContribuinte")) {
        TpInsc = contri->fTexto(u"tpInsc");
        NrInsc = contri->fTexto(u"nrInsc");
    }
    const TNoRetorno *status = lote->fFilho(u"status");
    bool ok = false;
    // ok stays false both when status is missing and when cdResposta is not a number, so status is
    // not null below.
    const int cd = status ? status->fTexto(u"cdResposta").toInt(&ok) : 0;
    if (!ok) {
        FErro = QStringLiteral("O retorno do lote não tem cdResposta.");
        return false;
    }
    CdResposta = cd;
    DescResposta = status->fTexto(u"descResposta");
    if (const TNoRetorno *ocorrencias = status->fFilho(u"ocorrencias"))
        for (const TNoRetorno *o : ocorrencias->fFilhos(u"ocorrencia"))
            Ocorrencias.push_back({o->fTexto(u"codigo"), o->fTexto(u"descricao"), o->fTexto(u"tipo").toInt(),
                                   o->fTexto(u"localizacao")});
    if (const TNoRetorno *recepcao = lote->fFilho(u"dadosRecepcaoLote")) {
        DhRecepcao = fDataHora(recepcao->fTexto(u"dhRecepcao"));
        VersaoAplicativoRecepcao = recepcao->fTexto(u"versaoAplicativoRecepcao");
        ProtocoloEnvio = recepcao->fTexto(u"protocoloEnvio");
        // The invalid protocol is cleared, while the fields read before it stay.
        if (!ProtocoloEnvio.isEmpty() && !fCodigoValido(ProtocoloEnvio, 49)) {
            FErro = QStringLiteral("O retorno do lote tem um protocolo inválido.");
            ProtocoloEnvio.clear();
            return false;
        }
    }
    if (const TNoRetorno *proc = lote->fFilho(u"dadosProcessamentoLote"))
        VersaoAplicativoProcessamento = proc->fTexto(u"versaoAplicativoProcessamentoLote");

    const TNoRetorno *eventos = lote->fFilho(u"retornoEventos");
    // Without retornoEventos there are no event answers, and the read succeeds.
    if (!eventos)
        return true;
    // vistos refuses a second answer to one Id, so each Id appears once in Eventos and fEvento's
    // first match is the only one.
    QSet<QString> vistos;
    for (const TNoRetorno *e : eventos->fFilhos(u"evento")) {
        TEvento item;
        // The Id attribute is looked for in both spellings, Id first.
        item.Id = e->fAtributo(u"Id");
        if (item.Id.isEmpty())
            item.Id = e->fAtributo(u"id");
        if (!fIdEventoValido(item.Id)) {
            FErro = QStringLiteral("O retorno do lote tem um evento sem Id válido.");
            return false;
        }
        if (vistos.contains(item.Id)) {
            FErro = QStringLiteral("O retorno do lote responde duas vezes ao evento %1.").arg(item.Id);
            return false;
        }
        vistos.insert(item.Id);
        // An xs:boolean: "true" or "1".
        const QString dupl = e->fAtributo(u"evtDupl").trimmed();
        item.EvtDupl = dupl == QLatin1String("true") || dupl == QLatin1String("1");
        const TNoRetorno *documento = e->fFilho(u"retornoEvento");
        // The event's own Reinf document is the first child of retornoEvento.
        const TNoRetorno *reinf = documento ? documento->fPrimeiroFilho() : nullptr;
        if (!reinf) {
            FErro = QStringLiteral("O retorno do lote não traz a resposta do evento %1.").arg(item.Id);
            return false;
        }
        // Inicio and Fim are offsets of that document in xml, so the event's XML keeps its exact
        // text. On failure this item is not added, while the events before it stay in Eventos.
        if (!item.Retorno.LerNo(*reinf, xml.mid(reinf->Inicio, reinf->Fim - reinf->Inicio).trimmed())) {
            FErro = QStringLiteral("Evento %1: %2").arg(item.Id, item.Retorno.Erro());
            return false;
        }
        Eventos.push_back(std::move(item));
    }
    return true;
}

const TRetornoLoteAssincrono::TEvento *TRetornoLoteAssincrono::fEvento(const QString &id) const
{
    // The pointer points into Eventos and holds only until that vector changes, as the next LerXml
    // changes it.
    for (const TEvento &e : Eventos)
        if (e.Id == id)
            return &e;
    return nullptr;
}
