#include "export/controller/TEnvioAssincrono.h"

#include "common/Mensagens.h"
#include "common/RotinasXmlTexto.h"
#include "data/data_module.h"
#include "reinf/documents/ECvxReinfException.h"
#include "reinf/documents/PacotesSchema.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TLoteAssincrono.h"

#include <QDateTime>

#include <exception>

namespace {

struct rContribuinte
{
    TtpInsc TpInsc = TtpInsc::tiCNPJ;
    QString NrInsc;
};

// The contributor of the batch: the one of its first event (the batch refuses events
// of another).
rContribuinte fContribuinte(const QByteArray &evento)
{
    const rChaveReciboEvento chave = fChaveReciboEvento(QString::fromUtf8(evento));
    bool encontrado = false;
    rContribuinte c;
    c.TpInsc = fValorDoCodigo<TtpInsc>(chave.Chave.TpInsc, &encontrado);
    c.NrInsc = chave.Chave.NrInsc;
    if (!encontrado || c.NrInsc.isEmpty())
        throw ECvxReinfException(QStringLiteral("Evento sem identificação do contribuinte: o lote não pode ser montado"));
    return c;
}

QString fDigest(const QByteArray &evento) { return fValorTagXML(QStringLiteral("DigestValue"), QString::fromUtf8(evento)); }

struct rLoteMontado
{
    QByteArray XML;
    QStringList Ids;
    rContribuinte Contribuinte;
};

// The batch document of the events, checked against the batch schema.
rLoteMontado fLote(TCvxReinf &componente, const QList<QByteArray> &eventos)
{
    const rContribuinte c = fContribuinte(eventos.first());
    TLoteAssincrono lote(c.TpInsc, c.NrInsc);
    rLoteMontado montado;
    montado.Contribuinte = c;
    for (const QByteArray &evento : eventos) {
        lote.Adicionar(evento);
        montado.Ids << lote.IdEvento(lote.Count() - 1);
    }
    montado.XML = lote.fXML();
    QString erro;
    // The batch schema of the newest package too; an alphanumeric contributor it cannot
    // take is told with the missing package, not as a raw schema error.
    const QString nome = QString::fromLatin1(TLoteAssincrono::ArquivoSchema).chopped(4);
    pExigirPacoteCNPJAlfanumerico(QString::fromUtf8(montado.XML), componente.fPathSchemas(), nome,
                                  QStringLiteral("O lote"));
    const QString schema = fArquivoSchemaDoPacote(componente.fPathSchemas(), nome);
    if (!componente.fValidar(QString::fromUtf8(montado.XML), schema, erro))
        throw ECvxReinfException(QStringLiteral("Houve erro na validação do Lote: ") + erro);
    return montado;
}

// A row's part: a batch of the contributor holding just the row's event.
QString fParte(const QByteArray &evento, const rContribuinte &c)
{
    TLoteAssincrono lote(c.TpInsc, c.NrInsc);
    lote.Adicionar(evento);
    return QString::fromUtf8(lote.fXML());
}

} // namespace

TEnvioAssincrono::TEnvioAssincrono(int tabela, IServicoAssincrono &servico)
    : FTabela(tabela)
    , FServico(servico)
{
}

QByteArray TEnvioAssincrono::fEventoDaParte(const QString &parte)
{
    const qsizetype evento = parte.indexOf(QLatin1String("<evento "));
    const qsizetype inicio = evento < 0 ? -1 : parte.indexOf(QLatin1Char('>'), evento);
    const qsizetype fim = parte.lastIndexOf(QLatin1String("</evento>"));
    if (inicio < 0 || fim <= inicio)
        return {};
    return parte.mid(inicio + 1, fim - inicio - 1).toUtf8();
}

bool TEnvioAssincrono::fEnviar(TCvxReinf &componente, const TArrExportacao &linhas)
{
    QList<QByteArray> eventos;
    for (TReinfColecaoBase *colecao : componente.Eventos().ReinfEventos.fColecoes())
        for (int i = 0; i < colecao->Count(); ++i)
            eventos << colecao->Item(i).Evento().XML();
    if (eventos.size() != linhas.size())
        throw ECvxReinfException(QStringLiteral("O lote tem %1 eventos para %2 registros: nada foi enviado")
                                     .arg(eventos.size())
                                     .arg(linhas.size()));
    QList<rParte> partes;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        rParte p;
        p.Linha = linhas.at(i);
        p.Evento = eventos.at(i);
        partes << p;
    }
    return fPostar(componente, partes);
}

bool TEnvioAssincrono::fReenviar(TCvxReinf &componente, const TArrLinhasAguardando &linhas)
{
    QList<rParte> partes;
    QList<rParte> ilegiveis;
    for (const rLinhaAguardando &l : linhas) {
        rParte p;
        p.Linha = l.Chave;
        p.Evento = fEventoDaParte(l.XmlEnvio);
        (p.Evento.isEmpty() ? ilegiveis : partes) << p;
    }
    bool resultado = true;
    if (!ilegiveis.isEmpty()) {
        rRespostaEnvioLote semParte;
        semParte.Situacao = TSituacaoEnvioLote::Recusado;
        semParte.Mensagem = QStringLiteral("O evento enviado não foi encontrado na Receita Federal e o lote gravado "
                                           "não pode ser lido: envie o registro novamente.");
        static_cast<void>(fMarcarRecusa(ilegiveis, semParte));
        resultado = false;
    }
    for (qsizetype i = 0; i < partes.size(); i += TLoteAssincrono::MaximoEventos) {
        try {
            resultado = fPostar(componente, partes.mid(i, TLoteAssincrono::MaximoEventos)) && resultado;
        } catch (const std::exception &erro) {
            // The stored events no longer make a valid batch: they can only go as new events.
            rRespostaEnvioLote recusa;
            recusa.Situacao = TSituacaoEnvioLote::Recusado;
            recusa.Mensagem = QString::fromUtf8(erro.what());
            static_cast<void>(fMarcarRecusa(partes.mid(i, TLoteAssincrono::MaximoEventos), recusa));
            resultado = false;
        }
    }
    return resultado;
}

bool TEnvioAssincrono::fPostar(TCvxReinf &componente, const QList<rParte> &partes)
{
    if (partes.isEmpty())
        return true;
    QList<QByteArray> eventos;
    for (const rParte &p : partes)
        eventos << p.Evento;
    const rLoteMontado lote = fLote(componente, eventos);
    // The batch is saved as the SOAP batches are ("-env-lot.xml"); a file that cannot be
    // written stops the send before anything is stored or posted.
    const bool salvar = componente.Configuracoes().Geral().Salvar();
    const QString prefixo = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss-"));
    if (salvar)
        static_cast<void>(componente.Gravar(prefixo + QStringLiteral("env-lot.xml"), QString::fromUtf8(lote.XML)));

    // The batch as posted is in the database, with every row, before the post starts.
    {
        TGrupoGravacoes grupo;
        bool gravado = true;
        for (qsizetype i = 0; i < partes.size(); ++i) {
            const rParte &p = partes.at(i);
            gravado = FDao.fSalvarLoteEnviado(FTabela, p.Linha, fParte(p.Evento, lote.Contribuinte), lote.Ids.at(i), fDigest(p.Evento))
                      && gravado;
        }
        if (!gravado || !grupo.fConcluir()) {
            rRespostaEnvioLote naoGravado;
            naoGravado.Situacao = TSituacaoEnvioLote::Recusado;
            naoGravado.Mensagem = QStringLiteral("O lote não foi gravado no banco de dados e por isso não foi enviado.");
            static_cast<void>(fMarcarRecusa(partes, naoGravado));
            return false;
        }
    }

    rRespostaEnvioLote resposta;
    try {
        resposta = FServico.fEnviarLote(lote.XML);
    } catch (const std::exception &erro) {
        resposta.Situacao = TSituacaoEnvioLote::Incerto;
        resposta.Mensagem = QString::fromUtf8(erro.what());
    }
    if (salvar && !resposta.XML.isEmpty()) {
        try {
            static_cast<void>(componente.Gravar(prefixo + QStringLiteral("rec.xml"), resposta.XML));
        } catch (const std::exception &) {
            // The answer goes to the database below; its file is only a copy.
        }
    }
    switch (resposta.Situacao) {
    case TSituacaoEnvioLote::Recebido: {
        FProtocolos << resposta.Protocolo;
        TGrupoGravacoes grupo;
        bool gravado = true;
        for (const rParte &p : partes)
            gravado = FDao.fSalvarProtocolo(FTabela, p.Linha, resposta.Protocolo, resposta.XML, resposta.Codigo)
                      && gravado;
        return grupo.fConcluir() && gravado;
    }
    case TSituacaoEnvioLote::Recusado:
        static_cast<void>(fMarcarRecusa(partes, resposta));
        return false;
    case TSituacaoEnvioLote::Ocupado: {
        // Nothing was received, and the batch stored above stays with its rows: they wait,
        // and the next query finds no receipt for them and posts the same events again.
        TGrupoGravacoes grupo;
        const QString retorno = resposta.XML.trimmed().isEmpty() ? resposta.Mensagem : resposta.XML;
        for (const rParte &p : partes)
            static_cast<void>(FDao.fSalvarProtocolo(FTabela, p.Linha, QString(), retorno, resposta.Codigo));
        pMostrarErro(resposta.Mensagem + QStringLiteral("\nO lote não foi recebido: os registros ficam aguardando; "
                                                        "tente novamente mais tarde (a consulta os envia de novo)."));
        return false;
    }
    case TSituacaoEnvioLote::Incerto:
        if (!resposta.XML.trimmed().isEmpty()) {
            // What did come back is kept with the rows, which wait without a protocol.
            TGrupoGravacoes grupo;
            for (const rParte &p : partes)
                static_cast<void>(FDao.fSalvarProtocolo(FTabela, p.Linha, QString(), resposta.XML, resposta.Codigo));
        }
        pMostrarErro(resposta.Mensagem + QStringLiteral("\nO lote pode ter sido recebido: os registros ficam aguardando "
                                                        "e a consulta os completa; não os envie de novo."));
        return false;
    }
    return false;
}

bool TEnvioAssincrono::fMarcarRecusa(const QList<rParte> &partes, const rRespostaEnvioLote &resposta)
{
    {
        TGrupoGravacoes grupo;
        const QString retorno = resposta.XML.trimmed().isEmpty() ? resposta.Mensagem : resposta.XML;
        for (const rParte &p : partes)
            static_cast<void>(FDao.fSalvarRecusaLote(FTabela, p.Linha, retorno, resposta.Codigo));
    }
    pMostrarErro(resposta.Mensagem);
    return false;
}
