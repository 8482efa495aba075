#include "app/cli/EnvioAssincronoCli.h"

#include "app/cli/ComandosCli.h"
#include "app/json/RetornoAssincronoJson.h"

#include "reinf/transmission/TClienteReinfRest.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TGravadorXml.h"
#include "reinf/transmission/TLoteAssincrono.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <optional>
#include <stdexcept>

namespace {

// With --saida: the batch as posted (before the post, so it is never lost), the answer
// of the post and the last answer of the query, by protocol.
void pGuardar(TCvxReinf &reinf, const QString &nome, const QByteArray &conteudo)
{
    if (!reinf.Configuracoes().Arquivos().Salvar() || conteudo.isEmpty())
        return;
    if (!TGravadorXml::Gravar(nome, conteudo, QString(), reinf.fPathSalvar(), true))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1 em %2").arg(nome, reinf.fPathSalvar()).toStdString());
}

void pImprimir(const QJsonObject &objeto)
{
    pSaida(QString::fromUtf8(QJsonDocument(objeto).toJson(QJsonDocument::Indented)).trimmed());
}

// The batch answer with the protocol and the message that says what to do next.
int fImprimirConsulta(TCvxReinf &reinf, const TRespostaConsultaLote &r, const QString &protocolo)
{
    pGuardar(reinf, QStringLiteral("Reinf-lote-%1-ret.xml").arg(LeituraRetornoReinf::fCodigoValido(protocolo, 49) ? protocolo
                                                                                                               : QStringLiteral("consulta")),
             r.Corpo);
    if (!r.Ok) {
        pErro(r.Mensagem);
        return 1;
    }
    QJsonObject json = fJsonRetornoLoteAssincrono(r.Retorno);
    json.insert(QStringLiteral("protocolo"), protocolo);
    json.insert(QStringLiteral("mensagem"), r.Mensagem);
    pImprimir(json);
    return 0;
}

} // namespace

int fEnviarLoteAssincrono(TCvxReinf &reinf, int aguardarSegundos)
{
    std::optional<TLoteAssincrono> lote;
    for (TReinfColecaoBase *colecao : reinf.Eventos().ReinfEventos.fColecoes())
        for (int i = 0; i < colecao->Count(); ++i) {
            const QByteArray &xml = colecao->Item(i).Evento().XML();
            if (!lote)
                lote = TLoteAssincrono::fDoContribuinteDe(xml);
            lote->Adicionar(xml);
        }
    if (!lote) {
        pErro(QStringLiteral("Nenhum evento para enviar."));
        return 1;
    }
    const QByteArray xml = lote->fXML();
    pGuardar(reinf, QStringLiteral("Reinf-lote-%1.xml").arg(lote->IdEvento(0)), xml);
    TClienteReinfRest cliente(reinf);
    TPoliticaEspera politica(2000, 30000);
    // With a time to wait, a busy reception (423) is tried again within it.
    const TRespostaEnvioRest envio = aguardarSegundos > 0 ? cliente.fEnviarLote(xml, aguardarSegundos, politica)
                                                          : cliente.fEnviarLote(xml);
    pGuardar(reinf, QStringLiteral("Reinf-lote-%1-rec.xml").arg(envio.Ok ? envio.Protocolo : lote->IdEvento(0)), envio.Corpo);
    if (!envio.Ok) {
        pErro(envio.Mensagem);
        return 1;
    }
    if (aguardarSegundos <= 0) {
        QJsonArray ids;
        for (int i = 0; i < lote->Count(); ++i)
            ids.append(lote->IdEvento(i));
        pImprimir({{QStringLiteral("protocolo"), envio.Protocolo},
                   {QStringLiteral("mensagem"), envio.Mensagem},
                   {QStringLiteral("eventos"), ids}});
        return 0;
    }
    // The protocol first, so it is never lost if the wait is cut short.
    pErro(QStringLiteral("Protocolo: ") + envio.Protocolo);
    return fImprimirConsulta(reinf, cliente.fAguardarLote(envio.Protocolo, aguardarSegundos, politica), envio.Protocolo);
}

int fConsultarLoteAssincrono(TCvxReinf &reinf, const QString &protocolo)
{
    TClienteReinfRest cliente(reinf);
    return fImprimirConsulta(reinf, cliente.fConsultarLote(protocolo), protocolo.trimmed());
}
