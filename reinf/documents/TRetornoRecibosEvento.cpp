/*
 * Reads the answer of the receipt query: a Reinf root with ideStatus whose cdRetorno is 0, 1 or 3,
 * then one TEvento per evento under retornoEventos, refusing a malformed receipt, Id or protocol.
 * fReciboAtivo then picks one receipt among the events read.
 */
#include "reinf/documents/TRetornoRecibosEvento.h"

#include "reinf/documents/TArvoreRetorno.h"
#include "reinf/documents/TRetornoEventoReinf.h"

bool TRetornoRecibosEvento::LerXml(const QString &xml)
{
    using namespace LeituraRetornoReinf;
    *this = TRetornoRecibosEvento();
    TNoRetorno raiz;
    if (!fLerArvoreRetorno(xml, raiz, FErro))
        return false;
    const TNoRetorno *status = raiz.fFilho(u"ideStatus");
    if (raiz.Nome != QLatin1String("Reinf") || !status) {
        FErro = QStringLiteral("O texto não é um retorno da consulta de recibos.");
        return false;
    }
    const QString cd = status->fTexto(u"cdRetorno");
    // Compared as text, so "00" or an absent code is refused; at most 20 characters are echoed.
    if (cd != QLatin1String("0") && cd != QLatin1String("1") && cd != QLatin1String("3")) {
        FErro = QStringLiteral("Retorno da consulta de recibos sem situação válida (cdRetorno \"%1\").").arg(cd.left(20));
        return false;
    }
    CdRetorno = cd.toInt();
    DescRetorno = status->fTexto(u"descRetorno");
    Ocorrencias = fOcorrencias(status);
    const TNoRetorno *eventos = raiz.fFilho(u"retornoEventos");
    // No retornoEventos means no events, and the read still succeeds.
    if (!eventos)
        return true;
    for (const TNoRetorno *e : eventos->fFilhos(u"evento")) {
        TEvento item;
        item.Id = e->fAtributo(u"id");
        item.DtHoraRecebimento = e->fTexto(u"dtHoraRecebimento");
        item.NrProtocolo = e->fTexto(u"nrProtocolo");
        item.NrRecibo = e->fTexto(u"nrRecibo");
        item.SituacaoEvento = e->fTexto(u"situacaoEvento").toInt();
        item.AplicacaoRecepcao = e->fTexto(u"aplicacaoRecepcao").toInt();
        item.TpProc = e->fTexto(u"tpProc");
        item.NrProc = e->fTexto(u"nrProc");
        item.IniValid = e->fTexto(u"iniValid");
        item.FimValid = e->fTexto(u"fimValid");
        // An empty receipt, Id or protocol passes. A failed check drops this event, while the
        // events already in Eventos and the status stay.
        if (!item.NrRecibo.isEmpty() && !fCodigoValido(item.NrRecibo, 52)) {
            FErro = QStringLiteral("A consulta de recibos trouxe um recibo inválido.");
            return false;
        }
        if (!item.Id.isEmpty() && !fIdEventoValido(item.Id)) {
            FErro = QStringLiteral("A consulta de recibos trouxe um evento com Id inválido.");
            return false;
        }
        if (!item.NrProtocolo.isEmpty() && !fCodigoValido(item.NrProtocolo, 49)) {
            FErro = QStringLiteral("A consulta de recibos trouxe um protocolo inválido.");
            return false;
        }
        Eventos.push_back(std::move(item));
    }
    return true;
}

QString TRetornoRecibosEvento::fReciboAtivo() const
{
    // An event with SituacaoEvento 1 and a receipt is preferred, and failing that the first
    // receipt of any event. Events [2 with A, 1 with B] give B; [2 with A] alone gives A; no
    // receipt gives empty.
    for (const TEvento &e : Eventos)
        if (e.SituacaoEvento == 1 && !e.NrRecibo.isEmpty())
            return e.NrRecibo;
    for (const TEvento &e : Eventos)
        if (!e.NrRecibo.isEmpty())
            return e.NrRecibo;
    return QString();
}
