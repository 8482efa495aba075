/*
 * Reads a batch return into TRetEnvioLote by cutting groups out of Leitor with fCortar, whose
 * numeric argument grows with nesting and whose optional index picks one occurrence of a repeated
 * group. The lambda LerXml gives LeituraRetorno::fLer refuses a text without retornoLoteEventos.
 * pLerLote then walks the transmitter, the status and the events, and pLerEvento and pLerInfoTotal
 * fill each receipt, mostly through the shared TLeituraTotais readers. An absent optional group
 * leaves its fields as they were.
 */
#include "reinf/documents/TRetEnvioLote.h"

#include "reinf/documents/ELeitorRetorno.h"
#include "reinf/documents/TLeituraTotais.h"

namespace {

using LeituraRetorno::fCortar;
using LeituraRetorno::fTexto;

} // namespace

bool TRetEnvioLote::LerXml()
{
    return LeituraRetorno::fLer(Leitor, FErro, [this] {
        // GrupoIncompleto separates a text cut off inside retornoLoteEventos from one that never
        // opens it, so Erro says which of the two happened.
        if (!fCortar(Leitor, 1, "retornoLoteEventos")) {
            FErro = Leitor.GrupoIncompleto() ? QStringLiteral("O retorno termina antes de fechar retornoLoteEventos.")
                                             : QStringLiteral("O texto não tem retornoLoteEventos.");
            return false;
        }
        pLerLote();
        return true;
    });
}

void TRetEnvioLote::pLerLote()
{
    Id = Leitor.rAtributo(QStringLiteral("id=")).toString();

    if (fCortar(Leitor, 2, "ideTransmissor"))
        IdeTransmissor.IdTransmissor = fTexto(Leitor, "IdTransmissor");

    if (fCortar(Leitor, 2, "status"))
        pLerStatus();

    // A batch answer without retornoEventos stops here, keeping the Id, transmitter and status
    // already read.
    if (!fCortar(Leitor, 2, "retornoEventos"))
        return;
    // Indexes start at 1 and the loop ends at the first one fCortar does not find, so evento gains
    // one item per event present.
    for (int i = 1; fCortar(Leitor, 3, "evento", i); ++i)
        pLerEvento(evento.Add());
}

void TRetEnvioLote::pLerStatus()
{
    Status.cdStatus = Leitor.rCampo(TpcnTipoCampo::tcInt, QStringLiteral("cdStatus")).toInt();
    Status.descRetorno = fTexto(Leitor, "descRetorno");
    if (!fCortar(Leitor, 3, "dadosRegistroOcorrenciaLote"))
        return;
    for (int i = 1; fCortar(Leitor, 4, "ocorrencias", i); ++i) {
        auto &ocorr = Status.Ocorrencias.Add();
        const int tipo = Leitor.rCampo(TpcnTipoCampo::tcInt, QStringLiteral("tipo")).toInt();
        // Tipo is kept as a quint8, so a code above 255 is refused; the ELeitorRetorno leaves
        // through pLerLote into the lambda LerXml gives fLer.
        if (tipo > 255)
            throw ELeitorRetorno(QStringLiteral("Tipo de ocorrência inválido: %1").arg(tipo));
        ocorr.Tipo = static_cast<quint8>(tipo);
        ocorr.Localizacao = fTexto(Leitor, "localizacaoErroAviso");
        ocorr.Codigo = Leitor.rCampo(TpcnTipoCampo::tcInt, QStringLiteral("codigo")).toInt();
        ocorr.Descricao = fTexto(Leitor, "descricao");
    }
}

void TRetEnvioLote::pLerEvento(TeventoCollectionItem &item)
{
    // Id and the receipt text below come from the evento group itself, before the cuts at level 4
    // and deeper.
    item.Id = Leitor.rAtributo(QStringLiteral("id"), QStringLiteral("evento")).toString();

    // The receipt document exactly as received, to be kept as a file.
    const QString &grupo = Leitor.Grupo;
    // The first '>' ends the evento start tag. For <evento id="A"><Reinf>…</Reinf></evento> the
    // kept text is <Reinf>…</Reinf>. Without a closing tag it is everything after the start tag,
    // and with no '>' ArquivoReinf is left unchanged.
    const qsizetype inicio = grupo.indexOf(QLatin1Char('>'));
    if (inicio >= 0) {
        const qsizetype fim = grupo.indexOf(QLatin1String("</evento"), inicio + 1);
        item.ArquivoReinf = fim >= 0 ? grupo.mid(inicio + 1, fim - inicio - 1) : grupo.mid(inicio + 1);
    }

    if (!fCortar(Leitor, 4, "evtTotal"))
        return;
    TEvtTotal &total = item.evtTotal;
    total.Id = Leitor.rAtributo(QStringLiteral("id=")).toString();

    if (fCortar(Leitor, 5, "ideEvento"))
        total.IdeEvento.perApur = fTexto(Leitor, "perApur");
    if (fCortar(Leitor, 5, "ideContri"))
        TLeituraTotais::pLerIdeContri(Leitor, total.IdeContrib);
    // ideStatus is looked for only inside ideRecRetorno, and 6 is passed on as the depth it was
    // cut at.
    if (fCortar(Leitor, 5, "ideRecRetorno") && fCortar(Leitor, 6, "ideStatus"))
        TLeituraTotais::pLerIdeStatus(Leitor, 6, total.IdeStatus);
    if (fCortar(Leitor, 5, "infoRecEv"))
        TLeituraTotais::pLerInfoRecEv(Leitor, total.InfoRecEv);
    if (fCortar(Leitor, 5, "infoTotal"))
        pLerInfoTotal(total.InfoTotal);
}

void TRetEnvioLote::pLerInfoTotal(TinfoTotal &total)
{
    total.nrRecArqBase = fTexto(Leitor, "nrRecArqBase");

    if (fCortar(Leitor, 6, "RTom"))
        TLeituraTotais::pLerRTom(Leitor, 6, total.RTom);
    if (fCortar(Leitor, 6, "RPrest"))
        TLeituraTotais::pLerRPrest(Leitor, total.RPrest);
    // RRecRepAD, RComl and RCPRB may repeat and add one item each; the other groups here are read
    // once.
    for (int i = 1; fCortar(Leitor, 6, "RRecRepAD", i); ++i)
        TLeituraTotais::pLerRRecRepAD(Leitor, total.RRecRepAD.Add());
    for (int i = 1; fCortar(Leitor, 6, "RComl", i); ++i)
        TLeituraTotais::pLerRComl(Leitor, total.RComl.Add());
    for (int i = 1; fCortar(Leitor, 6, "RCPRB", i); ++i)
        TLeituraTotais::pLerRCPRB(Leitor, total.RCPRB.Add());
    if (fCortar(Leitor, 6, "RRecEspetDesp")) {
        TRRecEspetDesp &esp = total.RRecEspetDesp;
        esp.vlrReceitaTotal = Leitor.rCampo(TpcnTipoCampo::tcDe2, QStringLiteral("vlrReceitaTotal")).toDouble();
        esp.vlrCPApurTotal = Leitor.rCampo(TpcnTipoCampo::tcDe2, QStringLiteral("vlrCPApurTotal")).toDouble();
        esp.vlrCPSuspTotal = Leitor.rCampo(TpcnTipoCampo::tcDe2, QStringLiteral("vlrCPSuspTotal")).toDouble();
        esp.CRRecEspetDesp = fTexto(Leitor, "CRRecEspetDesp");
        esp.vlrCRRecEspetDesp = Leitor.rCampo(TpcnTipoCampo::tcDe2, QStringLiteral("vlrCRRecEspetDesp")).toDouble();
        esp.vlrCRRecEspetDespSusp =
            Leitor.rCampo(TpcnTipoCampo::tcDe2, QStringLiteral("vlrCRRecEspetDespSusp")).toDouble();
    }
}
