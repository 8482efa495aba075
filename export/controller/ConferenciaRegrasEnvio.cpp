/*
 * Checks a batch's built events against the layout rules before signing and keeps failing ones out
 * of the send; also gives the text stored for a refused row. pConferir flattens the component's
 * events in collection order and pairs them by position with the rows not yet refused.
 * fDocumentoRecusa and fCodigoRecusa give what is stored for each refused row.
 */
#include "export/controller/ConferenciaRegrasEnvio.h"

#include "erp/Parametros.h"
#include "reinf/documents/ConversaoReinf.h"
#include "reinf/regras/ValidadorRegras.h"
#include "reinf/transmission/TCvxReinf.h"

#include <algorithm>
#include <vector>

namespace {

struct TEventoDaLinha
{
    TReinfColecaoBase *Colecao;
    int Indice;
};

} // namespace

namespace ConferenciaRegrasEnvio {

bool fEnviarComFalhas()
{
    // Only a stored "1", after trimming, turns this on; a missing parameter reads as "0".
    return fObterParametro(QStringLiteral("EXML"), QStringLiteral("03"), QStringLiteral("0")).trimmed() == u"1";
}

void pConferir(TCvxReinf &componente, const TArrExportacao &linhas, TLinhasRecusadas &recusadas)
{
    std::vector<TEventoDaLinha> eventos;
    for (TReinfColecaoBase *colecao : componente.Eventos().ReinfEventos.fColecoes())
        for (int i = 0; i < colecao->Count(); ++i)
            eventos.push_back({colecao, i});
    QList<qsizetype> comEvento;
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (std::none_of(recusadas.cbegin(), recusadas.cend(), [i](const rLinhaRecusada &r) { return r.Indice == i; }))
            comEvento << i;
    // The events are paired only when the counts match, for example five rows with one already
    // refused and four events.
    const bool pareados = qsizetype(eventos.size()) == comEvento.size();
    const QString versao = fVersaoReinfParaStr(componente.fVersaoDF());

    QList<qsizetype> falhos;
    QStringList todas;
    for (std::size_t k = 0; k < eventos.size(); ++k) {
        TReinfEvento &evento = eventos[k].Colecao->Item(eventos[k].Indice).Evento();
        const ValidadorRegras::rLeitura leitura =
            ValidadorRegras::fValidar(evento.fMontarDocumento().toUtf8(), versao);
        QStringList mensagens;
        if (!leitura.Erro.isEmpty())
            mensagens << leitura.Erro;
        for (const rResultadoRegras &r : leitura.Eventos)
            mensagens << ValidadorRegras::fMensagens(r.Falhas);
        if (mensagens.isEmpty())
            continue;
        todas << mensagens;
        // Event k belongs to the k-th unrefused row only when paired; otherwise its failures are
        // only collected.
        if (pareados) {
            recusadas.append({comEvento.at(qsizetype(k)), mensagens});
            falhos << qsizetype(k);
        }
    }
    if (todas.isEmpty())
        return;
    // Unpaired: each unrefused row gets every message, and the component is emptied.
    if (!pareados) {
        for (qsizetype i : comEvento)
            recusadas.append({i, todas});
        componente.Eventos().ReinfEventos.Clear();
        return;
    }
    // From the last, so the places of the events still to remove stay right.
    for (auto it = falhos.crbegin(); it != falhos.crend(); ++it)
        eventos[std::size_t(*it)].Colecao->Delete(eventos[std::size_t(*it)].Indice);
}

QString fDocumentoRecusa(const QStringList &mensagens)
{
    QString doc = QStringLiteral("<retornoRegrasLeiaute><ideStatus><cdRetorno>1</cdRetorno>"
                                 "<descRetorno>Evento não enviado: não atende às regras do leiaute</descRetorno>");
    for (const QString &m : mensagens)
        doc += QStringLiteral("<regOcorrs><tpOcorr>2</tpOcorr><codResp></codResp><dscResp>") + m.toHtmlEscaped()
               + QStringLiteral("</dscResp></regOcorrs>");
    return doc + QStringLiteral("</ideStatus></retornoRegrasLeiaute>");
}

QString fCodigoRecusa()
{
    return QStringLiteral("REGRAS");
}

} // namespace ConferenciaRegrasEnvio
