/*
 * Looks up rows left waiting by the key of their sent event in the receipt query, then stores the
 * receipt found, frees the row to be sent again, or leaves it waiting. fVerificar walks the rows
 * in order. It writes through the reservation DAO and the async export DAO, each write under its
 * own TGrupoGravacoes. fMomentoDoId dates an event Id, so that a row not found is freed only once
 * its post is older than FMinutosReserva. A receipt query that does not answer stops the walk at
 * once, leaving the later rows untouched.
 */
#include "export/controller/TVerificacaoPorChave.h"

#include "common/Mensagens.h"
#include "data/data_module.h"
#include "export/staging/TReservaEnvioDAO.h"

#include <QStringList>

#include <exception>

TVerificacaoPorChave::TVerificacaoPorChave(int tabela, IServicoAssincrono &servico, int minutosReserva,
                                           bool reenvioEscolhido)
    : FTabela(tabela)
    , FServico(servico)
    , FMinutosReserva(minutosReserva)
    , FReenvioEscolhido(reenvioEscolhido)
{
}

// Layout 2+1+14+14+5 = 36 characters, so the timestamp is the 14 characters from index 17; digits
// that do not parse as yyyyMMddHHmmss also give an invalid QDateTime.
QDateTime TVerificacaoPorChave::fMomentoDoId(const QString &id)
{
    // "ID" + inscription type (1) + inscription (14) + yyyyMMddHHmmss + sequence (5).
    const QString t = id.trimmed();
    // An invalid moment is treated by fVerificar as an old post, so such a row is freed once it is
    // not found.
    if (t.size() != 36 || !t.startsWith(QLatin1String("ID")))
        return {};
    return QDateTime::fromString(t.mid(17, 14), QStringLiteral("yyyyMMddHHmmss"));
}

bool TVerificacaoPorChave::fVerificar(const TArrLinhasAguardando &linhas)
{
    const TReservaEnvioDAO reserva;
    // Each write puts its call before `&& resultado`, so a failed row does not skip the writes of
    // the rows after it.
    bool resultado = true;
    QStringList recentes;
    for (const rLinhaAguardando &l : linhas) {
        // No event stored means no batch was posted, so the row is freed without querying.
        if (l.Event.isEmpty()) {
            TGrupoGravacoes grupo;
            resultado = reserva.fLiberarNaoRecebido(FTabela, l.Chave, QString(),
                                                    QStringLiteral("O envio deste registro parou antes de o lote ser "
                                                                   "gravado e enviado: ele pode ser enviado de novo."))
                        && resultado;
            continue;
        }
        // With an invalid key no query is made and resposta keeps no receipts.
        const rChaveReciboEvento chave = fChaveReciboEvento(l.XmlEnvio);
        rRespostaConsultaRecibo resposta;
        if (chave.fValida()) {
            try {
                resposta = FServico.fConsultarRecibo(chave);
            } catch (const std::exception &erro) {
                // The exception's text becomes the message of the not-answered case just below.
                resposta.Mensagem = QString::fromUtf8(erro.what());
            }
            if (!resposta.Respondida) {
                pMostrarErro(resposta.Mensagem + QStringLiteral("\nOs registros continuam aguardando: ")
                             + TReservaEnvioDAO::fTextoPodeTerSidoRecebido() + QLatin1Char('.'));
                // Returns at the first unanswered query; rows already handled keep their writes.
                return false;
            }
        }
        const rReciboEncontrado *proprio = fReciboDoEvento(resposta.Recibos, l.Event);
        if (proprio != nullptr) {
            // Situation 4 is kept waiting and listed in the warning like a recent post.
            if (proprio->Situacao == 4) { // a closing still being processed
                recentes << l.Event;
                continue;
            }
            TGrupoGravacoes grupo;
            resultado = FDao.fSalvarRetornoEvento(FTabela, l.Chave, fRetornoDoRecibo(*proprio)) && resultado;
            continue;
        }
        const QDateTime momento = fMomentoDoId(l.Event);
        // Example: 30 reserve minutes and an Id stamped 10:00; at 10:31, 10:30 <= 10:31, so the
        // post counts as old.
        const bool antigo = !momento.isValid()
                            || momento.addSecs(qint64(FMinutosReserva) * 60) <= QDateTime::currentDateTime();
        // Unless the user chose to resend, a row stays waiting when no query was possible (invalid
        // key) or its post is still recent.
        if (!FReenvioEscolhido && (!chave.fValida() || !antigo)) {
            recentes << l.Event;
            continue;
        }
        TGrupoGravacoes grupo;
        resultado = reserva.fLiberarNaoRecebido(FTabela, l.Chave, l.Event,
                                                QStringLiteral("O evento %1 não foi encontrado na Receita Federal pela "
                                                               "sua chave: o registro pode ser enviado de novo.")
                                                    .arg(l.Event))
                    && resultado;
    }
    if (!recentes.isEmpty()) {
        pMostrarAviso(QStringLiteral("Os eventos %1 ainda não foram encontrados na Receita Federal e foram enviados há "
                                     "menos de %2 minutos: os registros continuam aguardando; consulte de novo mais tarde.")
                          .arg(recentes.join(QStringLiteral(", ")))
                          .arg(FMinutosReserva));
        // Any row left waiting makes the result false, even when every write succeeded.
        return false;
    }
    return resultado;
}
