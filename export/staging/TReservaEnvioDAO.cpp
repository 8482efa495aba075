/*
 * Implements the claim that keeps two senders from posting the same staged rows. fReservar commits
 * a conditional update marking a free row as waiting with the sender's token in Hashe;
 * fSalvarEnvioReservado later overwrites that token with the batch's digest, but only where the
 * token is still there, and fLiberar undoes a claim under the same test. fSalvarRespostaIlegivel
 * and fLiberarNaoRecebido act on rows still waiting after a post, the latter matched by the stored
 * event Id. Variable values are bound parameters; tables and columns are named through
 * fColunaStaging and rows through ChaveStaging.
 */
#include "export/staging/TReservaEnvioDAO.h"

#include "common/Mensagens.h"
#include "common/StatusExportacao.h"
#include "export/staging/ChaveStaging.h"
#include "export/staging/LeituraRetornoStaging.h"
#include "export/staging/TBaseExportacaoDAO.h"
#include "export/staging/TabelasReinf.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>

namespace {

const QString kErroReserva = QStringLiteral("Não foi possível reservar os registros para o envio!");
const QString kErroXmlEnvio = QStringLiteral("Não foi possível salvar o XML de envio!");
const QString kErroStatus = QStringLiteral("Não foi possível salvar o status de envio!");
const QString kErroRetorno = QStringLiteral("Não foi possível salvar o XML de retorno!");

// Column of a stem in the given table; every statement here is assembled from it.
QString c(const char *radical, int tabela) { return fColunaStaging(QLatin1String(radical), tabela); }

// "Coluna = :Coluna"
QString fAtribuicao(const QString &coluna) { return coluna + QStringLiteral(" = :") + coluna; }

// True for NULL, empty or all-blank values of the column.
QString fSemTexto(const char *radical, int tabela)
{
    return QStringLiteral("Coalesce(Trim(%1), '') = ''").arg(c(radical, tabela));
}

// A conflict with the uncommitted or newer update of another sender.
bool fConflito(const QSqlError &erro)
{
    // The error text is lowercased and searched for either word; a failure worded otherwise is not
    // taken as a conflict.
    const QString texto = erro.text().toLower();
    return texto.contains(QLatin1String("conflict")) || texto.contains(QLatin1String("deadlock"));
}

} // namespace

// At most 78 characters: 8 for "RESERVA ", up to 40 of host, the process id (at most 20 characters
// as a 64-bit number), two colons and a 32-bit random number as exactly 8 zero-padded hex digits.
QString TReservaEnvioDAO::fNovoDono()
{
    // Hashe holds at most 100 characters.
    return QStringLiteral("RESERVA %1:%2:%3")
        .arg(QSysInfo::machineHostName().left(40))
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

// Stored compressed in Xmlrt by fSalvarEnvioReservado, where it stays until an answer is written
// over it.
QString TReservaEnvioDAO::fTextoPodeTerSidoRecebido()
{
    return QStringLiteral("o lote pode ter sido recebido; consulte antes de enviar de novo");
}

TResultadoReserva TReservaEnvioDAO::fReservar(int tabela, const rExportacao &linha, const QString &dono) const
{
    // Sets status to waiting, flow to batch send, Hashe to the token and empties Event and Proto,
    // only for the keyed row whose status is 0, 1 or NULL (Coalesce counts NULL as 0) and that has
    // no receipt; a row already waiting under any claim does not match.
    const QString sql = QStringLiteral("Update %1 Set %2 = :Status, %3 = :Fluxo, %4 = :Dono, %5 = '', %6 = '' "
                                       "Where %7 And Coalesce(%2, 0) In (0, 1) And %8")
                            .arg(fNomeTabelaStaging(tabela), c("Statu", tabela), c("Fluxo", tabela), c("Hashe", tabela),
                                 c("Event", tabela), c("Proto", tabela), ChaveStaging::fCondicao(tabela, true),
                                 fSemTexto("Recib", tabela));
    TDm &dm = TDm::instance();
    auto query = fCriarQuery();
    bool ok = query->prepare(sql);
    if (ok) {
        query->bindValue(QStringLiteral(":Status"), int(TStatusExportacao::Aguardando));
        query->bindValue(QStringLiteral(":Fluxo"), int(TFluxoExportacao::EnvioLote));
        query->bindValue(QStringLiteral(":Dono"), dono);
        ChaveStaging::pVincular(*query, tabela, linha, true);
        ok = query->exec();
    }
    // A conflict is rolled back and reported as Ocupada without a warning, as a row taken by
    // another sender; any other error shows the database text and gives Falhou.
    if (!ok) {
        const bool conflito = fConflito(query->lastError());
        dm.pRollback();
        if (conflito)
            return TResultadoReserva::Ocupada;
        pMostrarAviso(kErroReserva + QLatin1Char('\n') + query->lastError().text());
        return TResultadoReserva::Falhou;
    }
    // Read before the query is reset, since the count comes from that object.
    const int alteradas = query->numRowsAffected();
    query.reset();
    // The claim is committed on its own, so other senders see it at once rather than when the
    // batch is stored.
    if (!dm.pCommit()) {
        dm.pRollback();
        pMostrarAviso(kErroReserva);
        return TResultadoReserva::Falhou;
    }
    // Zero rows means the condition excluded the row: status outside 0 and 1, a receipt present,
    // or no row with that key.
    return alteradas > 0 ? TResultadoReserva::Reservada : TResultadoReserva::Ocupada;
}

bool TReservaEnvioDAO::fLiberar(int tabela, const rExportacao &linha, const QString &dono) const
{
    // Matches only while Hashe still holds this token and the row waits; once
    // fSalvarEnvioReservado has replaced the token with the digest, this update changes nothing.
    const QString sql = QStringLiteral("Update %1 Set %2 = :Status, %3 = '' Where %4 And %3 = :Dono And %2 = :Aguardando")
                            .arg(fNomeTabelaStaging(tabela), c("Statu", tabela), c("Hashe", tabela),
                                 ChaveStaging::fCondicao(tabela, true));
    return fGravarPreparada(sql,
                            [&](QSqlQuery &q) {
                                q.bindValue(QStringLiteral(":Status"), int(TStatusExportacao::Erro));
                                q.bindValue(QStringLiteral(":Dono"), dono);
                                q.bindValue(QStringLiteral(":Aguardando"), int(TStatusExportacao::Aguardando));
                                ChaveStaging::pVincular(q, tabela, linha, true);
                            },
                            kErroStatus);
}

bool TReservaEnvioDAO::fSalvarEnvioReservado(int tabela, const rExportacao &linha, const QString &dono,
                                             const QString &loteXML) const
{
    QVariant xml;
    QVariant aviso;
    // Both the batch and the notice are compressed before any SQL; either failure returns false.
    if (!TBaseExportacaoDAO::fCompactarPara(loteXML, xml, kErroXmlEnvio)
        || !TBaseExportacaoDAO::fCompactarPara(fTextoPodeTerSidoRecebido(), aviso, kErroXmlEnvio))
        return false;
    // Event and Hashe are taken from the batch XML itself, so the stored digest belongs to the
    // text written into Xmlen.
    const rDadosEnvioLote dados = fDadosDoEnvioLote(loteXML);
    QStringList atribuicoes;
    for (const char *radical : {"Xmlen", "Event", "Hashe", "Fluxo", "Statu", "Xmlrt"})
        atribuicoes << fAtribuicao(c(radical, tabela));
    for (const char *radical : {"Proto", "RecAr", "Recib", "Respo"})
        atribuicoes << c(radical, tabela) + QStringLiteral(" = ''");
    for (const char *radical : {"Dtrec", "Dtpro"})
        atribuicoes << c(radical, tabela) + QStringLiteral(" = Null");
    // Hashe appears twice: the Where clause compares its current value with :Dono while the Set
    // list writes the digest into it through its own placeholder, so this update consumes the
    // claim token.
    const QString sql = QStringLiteral("Update %1 Set %2 Where %3 And %4 = :Dono And %5 = :Aguardando")
                            .arg(fNomeTabelaStaging(tabela), atribuicoes.join(QStringLiteral(", ")),
                                 ChaveStaging::fCondicao(tabela, true), c("Hashe", tabela), c("Statu", tabela));
    auto query = fCriarQuery();
    bool ok = query->prepare(sql);
    if (ok) {
        query->bindValue(QLatin1Char(':') + c("Xmlen", tabela), xml);
        query->bindValue(QLatin1Char(':') + c("Event", tabela), dados.Event);
        query->bindValue(QLatin1Char(':') + c("Hashe", tabela), dados.Hashe);
        query->bindValue(QLatin1Char(':') + c("Fluxo", tabela), int(TFluxoExportacao::EnvioLote));
        query->bindValue(QLatin1Char(':') + c("Statu", tabela), int(TStatusExportacao::Aguardando));
        // Xmlrt receives the compressed notice that the batch may have been received, not an
        // answer.
        query->bindValue(QLatin1Char(':') + c("Xmlrt", tabela), aviso);
        query->bindValue(QStringLiteral(":Dono"), dono);
        query->bindValue(QStringLiteral(":Aguardando"), int(TStatusExportacao::Aguardando));
        ChaveStaging::pVincular(*query, tabela, linha, true);
        ok = TDm::fExecutarQuery(*query);
    }
    if (!ok) {
        TDm::instance().pRollback();
        pMostrarAviso(kErroXmlEnvio);
        return false;
    }
    // No row changed means the token was gone from Hashe or the row no longer waited; the batch is
    // then refused with false.
    if (query->numRowsAffected() < 1) {
        pMostrarAviso(QStringLiteral("O registro foi reservado por outro envio enquanto este lote era montado: "
                                     "o lote não foi enviado."));
        return false;
    }
    // The group of the batch commits every row at once.
    return true;
}

bool TReservaEnvioDAO::fSalvarRespostaIlegivel(int tabela, const rExportacao &linha, const QString &resposta) const
{
    QVariant xml;
    if (!TBaseExportacaoDAO::fCompactarPara(resposta, xml, kErroRetorno))
        return false;
    // No holder test: the text is kept on any waiting row with the key, and status, flow and Hashe
    // stay as they are.
    const QString sql = QStringLiteral("Update %1 Set %2 Where %3 And %4 = :Aguardando")
                            .arg(fNomeTabelaStaging(tabela), fAtribuicao(c("Xmlrt", tabela)),
                                 ChaveStaging::fCondicao(tabela, true), c("Statu", tabela));
    return fGravarPreparada(sql,
                            [&](QSqlQuery &q) {
                                q.bindValue(QLatin1Char(':') + c("Xmlrt", tabela), xml);
                                q.bindValue(QStringLiteral(":Aguardando"), int(TStatusExportacao::Aguardando));
                                ChaveStaging::pVincular(q, tabela, linha, true);
                            },
                            kErroRetorno);
}

bool TReservaEnvioDAO::fLiberarNaoRecebido(int tabela, const rExportacao &linha, const QString &evento,
                                           const QString &motivo) const
{
    QVariant xml;
    if (!TBaseExportacaoDAO::fCompactarPara(motivo, xml, kErroStatus))
        return false;
    // Sets status Erro, the reason in Xmlrt and an empty Hashe, only when the row waits and its
    // trimmed Event equals the given Id.
    const QString sql = QStringLiteral("Update %1 Set %2 = :Status, %3, %4 = '' Where %5 And %2 = :Aguardando "
                                       "And Coalesce(Trim(%6), '') = :Evento")
                            .arg(fNomeTabelaStaging(tabela), c("Statu", tabela), fAtribuicao(c("Xmlrt", tabela)),
                                 c("Hashe", tabela), ChaveStaging::fCondicao(tabela, true), c("Event", tabela));
    return fGravarPreparada(sql,
                            [&](QSqlQuery &q) {
                                q.bindValue(QStringLiteral(":Status"), int(TStatusExportacao::Erro));
                                q.bindValue(QLatin1Char(':') + c("Xmlrt", tabela), xml);
                                q.bindValue(QStringLiteral(":Aguardando"), int(TStatusExportacao::Aguardando));
                                // A null text would bind as NULL and match no row.
                                const QString id = evento.trimmed();
                                // A blank Id binds as '' and so matches rows whose Event is NULL,
                                // empty or spaces, as fReservar leaves a row it claimed; an evento
                                // of "  " releases such a row.
                                q.bindValue(QStringLiteral(":Evento"), id.isEmpty() ? QString(QLatin1String("")) : id);
                                ChaveStaging::pVincular(q, tabela, linha, true);
                            },
                            kErroStatus);
}
