/*
 * Reads and writes the transmission columns of one staging table, chosen by its event number, with
 * SQL built from the column and key helpers and every value passed as a bound parameter. Reads go
 * through fLer, which prepares, binds and executes, and on failure rolls back and shows the
 * warning. Each write goes through fAtualizar or a guarded statement, both run by
 * fGravarPreparada. The phase writers first collect (column, value) pairs, starting with the
 * compressed XML, and then fAtualizarValores sends them as one Update of the row's full key.
 * Return texts are parsed by the LeituraRetornoStaging readers, and fStatusDoRetornoLido chooses
 * the status.
 */
#include "export/staging/TBaseExportacaoDAO.h"

#include "common/Mensagens.h"
#include "common/RotinasTexto.h"
#include "export/staging/ChaveStaging.h"
#include "export/staging/ECompactacaoXML.h"
#include "export/staging/LeituraRetornoStaging.h"
#include "export/staging/TCompactacaoService.h"
#include "export/staging/TabelasReinf.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Warning texts passed to pMostrarAviso. Several writers share one text, so a warning names the
// kind of data and not the exact method that failed.
const QString kErroSequencia = QStringLiteral("Não foi possível consultar o número da sequência !");
const QString kErroDuplicar = QStringLiteral("Não foi possível duplicar o registro !");
const QString kErroDeletar = QStringLiteral("Não foi possível deletar o registro !");
const QString kErroExisteTabela =
    QStringLiteral("Não foi possível verificar se a tabela existe no banco de dados!");
const QString kErroProtocolo = QStringLiteral("Não foi possível consultar o lista de dados do protocolo !");
const QString kErroFluxo = QStringLiteral("Não foi possível salvar o fluxo de envio!");
const QString kErroStatus = QStringLiteral("Não foi possível salvar o status de envio!");
const QString kErroXmlEnvio = QStringLiteral("Não foi possível salvar o XML de envio!");
const QString kErroXmlRetorno = QStringLiteral("Não foi possível salvar o XML de retorno!");
const QString kErroDadosConsulta = QStringLiteral("Não foi possível salvar os dados do retorno da consulta !");
const QString kErroDadosLote = QStringLiteral("Não foi possível salvar os dados do retorno do lote !");
const QString kErroDetalhes = QStringLiteral("Não foi possível consultar detalhes do dado !");

// An absent text is written as an empty text, not as NULL (the driver binds a null
// QString as NULL).
QVariant fTextoGravado(const QString &texto)
{
    // A null QString and an empty one differ in Qt. Only the null one is swapped for a non-null
    // empty text, so a missing tag is stored as '' and not as NULL.
    return texto.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(texto);
}

// Placeholders are named after their column, so column X binds as ":X" and fAtribuicao gives "X =
// :X". A value column that is also a key column would share the key's placeholder.
QString fParametro(const QString &coluna) { return QLatin1Char(':') + coluna; }

QString fAtribuicao(const QString &coluna) { return coluna + QStringLiteral(" = ") + fParametro(coluna); }

// A date-time column: NULL when there is no usable date.
QVariant fDataOuNulo(const QDateTime &dataHora)
{
    // A typed null QVariant tells the driver the parameter is a date-time even though it holds no
    // value.
    return dataHora.isValid() ? QVariant(dataHora) : QVariant(QMetaType(QMetaType::QDateTime));
}

using ChaveStaging::fTextoLido;

} // namespace

// --- reads -------------------------------------------------------------------------

bool TBaseExportacaoDAO::fLer(QSqlQuery &query, const QString &sql, const TVinculo &vincular,
                              const QString &mensagemErro) const
{
    // A failed prepare skips binding and exec but still leads to the rollback and warning below.
    bool ok = query.prepare(sql);
    if (ok) {
        // A caller with nothing to bind may pass an empty TVinculo, and calling an empty
        // std::function would throw.
        if (vincular)
            vincular(query);
        ok = query.exec();
    }
    if (!ok) {
        TDm::instance().pRollback();
        pMostrarAviso(mensagemErro);
    }
    return ok;
}

// The condition and the binding both use the flag false, so their placeholders match. A table with
// rows at Seque 1 and 3 for the key gives 3.
std::optional<int> TBaseExportacaoDAO::fSequeLida(int tabela, const rExportacao &exportacao) const
{
    const QString sql = QStringLiteral("Select Max(%1) As Sequencia From %2 Where %3")
                            .arg(fColunaStaging(QStringLiteral("Seque"), tabela), fNomeTabelaStaging(tabela),
                                 ChaveStaging::fCondicao(tabela, false));
    auto query = fCriarQuery();
    const bool ok = fLer(*query, sql,
                         [&](QSqlQuery &q) { ChaveStaging::pVincular(q, tabela, exportacao, false); },
                         kErroSequencia);
    if (!ok)
        return std::nullopt;
    // Max over no rows still returns one row, holding NULL. Both that row and no row at all give
    // 0.
    if (!query->next())
        return 0;
    const QVariant maximo = query->value(0);
    return maximo.isNull() ? 0 : maximo.toInt();
}

int TBaseExportacaoDAO::getSeque(int tabela, const rExportacao &exportacao) const
{
    // A failed read is folded into 0 here after its warning. Callers that must tell the two apart
    // use fSequeLida.
    return fSequeLida(tabela, exportacao).value_or(0);
}

int TBaseExportacaoDAO::getSeque(const rTransmissao &transmissao) const
{
    return getSeque(transmissao.nTabela, fChaveDaConsulta(transmissao.Consulta));
}

int TBaseExportacaoDAO::getSequeIncrementada(const rTransmissao &transmissao) const
{
    // 0 for a key with no rows gives 1, and a highest Seque of 3 gives 4.
    return getSeque(transmissao) + 1;
}

int TBaseExportacaoDAO::getSequeIncrementada(int tabela, const rExportacao &exportacao) const
{
    return getSeque(tabela, exportacao) + 1;
}

bool TBaseExportacaoDAO::fExisteTabelaNoBanco(const QString &tabela) const
{
    // User tables have a system flag of 0 or NULL. Relation names are stored as padded upper-case
    // CHAR, which is why both sides are trimmed and upper-cased.
    const QString sql = QStringLiteral(
        "Select First 1 1 From RDB$RELATION_FIELDS "
        "Where Coalesce(RDB$SYSTEM_FLAG, 0) = 0 And Upper(Trim(RDB$RELATION_NAME)) = :Tabela");
    auto query = fCriarQuery();
    const QString nome = tabela.trimmed().toUpper();
    // A failed check shows the warning and answers false, the same answer as for a missing table.
    if (!fLer(*query, sql, [&](QSqlQuery &q) { q.bindValue(QStringLiteral(":Tabela"), nome); },
              kErroExisteTabela))
        return false;
    return query->next();
}

rArrTransmissao TBaseExportacaoDAO::fPegarTodosRegistrosComMesmoProtocolo(const QString &protocolo,
                                                                           int tabela) const
{
    // The select list is the full key, Seque included, followed by Event. With three key stems,
    // columns 0 to 2 are read as the key and column 3 as Event.
    QStringList colunas;
    const QStringList radicais = ChaveStaging::fRadicais(tabela, true);
    for (const QString &radical : radicais)
        colunas << fColunaStaging(radical, tabela);
    colunas << fColunaStaging(QStringLiteral("Event"), tabela);
    const QString colunaProto = fColunaStaging(QStringLiteral("Proto"), tabela);
    const QString sql = QStringLiteral("Select %1 From %2 Where %3")
                            .arg(colunas.join(QStringLiteral(", ")), fNomeTabelaStaging(tabela),
                                 fAtribuicao(colunaProto));
    const QString protocoloLimpo = protocolo.trimmed();
    auto query = fCriarQuery();
    // The same trimmed protocol is bound here and copied into each result, so every returned row
    // carries the exact value it was matched with.
    if (!fLer(*query, sql, [&](QSqlQuery &q) { q.bindValue(fParametro(colunaProto), protocoloLimpo); },
              kErroProtocolo))
        return {};

    rArrTransmissao lista;
    while (query->next()) {
        rTransmissao t;
        t.nTabela = tabela;
        ChaveStaging::pLerChave(*query, radicais, t.Exportacao);
        t.Consulta.Event = fTextoLido(query->value(int(radicais.size())));
        t.Consulta.Proto = protocoloLimpo;
        lista.append(t);
    }
    // next() returns false both at the end of the rows and on a fetch error. Only lastError tells
    // the two apart.
    if (query->lastError().isValid()) {
        // A fetch that fails half-way gives nothing rather than a partial list.
        TDm::instance().pRollback();
        pMostrarAviso(kErroProtocolo);
        return {};
    }
    return lista;
}

QString TBaseExportacaoDAO::getXmlRetorno(const rTransmissao &transmissao) const
{
    const int tabela = transmissao.nTabela;
    const QString sql = QStringLiteral("Select %1 From %2 Where %3")
                            .arg(fColunaStaging(QStringLiteral("Xmlrt"), tabela), fNomeTabelaStaging(tabela),
                                 ChaveStaging::fCondicao(tabela, true));
    auto query = fCriarQuery();
    if (!fLer(*query, sql,
              [&](QSqlQuery &q) { ChaveStaging::pVincular(q, tabela, transmissao.Exportacao, true); },
              kErroDetalhes))
        return QString();
    // No row for the key gives the same empty text as a failed read, but without a warning.
    if (!query->next())
        return QString();
    try {
        // A decompression failure shows the detail and gives an empty text. No rollback is made,
        // because the read itself succeeded.
        return TCompactacaoService::GetXMLBanco(fTextoLido(query->value(0)));
    } catch (const ECompactacaoXML &erro) {
        pMostrarAviso(kErroDetalhes + QLatin1Char('\n') + erro.fMensagem());
        return QString();
    }
}

// --- writes ------------------------------------------------------------------------

bool TBaseExportacaoDAO::fAtualizar(const rTransmissao &transmissao, const QStringList &atribuicoes,
                                    const TVinculo &vincular, const QString &mensagemErro) const
{
    const int tabela = transmissao.nTabela;
    const QString sql = QStringLiteral("Update %1 Set %2 Where %3")
                            .arg(fNomeTabelaStaging(tabela), atribuicoes.join(QStringLiteral(", ")),
                                 ChaveStaging::fCondicao(tabela, true));
    // Both sets of placeholders are bound here: the values from `vincular` and the full key of
    // Exportacao for the Where clause. Leaving either unbound makes the statement fail.
    return fGravarPreparada(sql,
                   [&](QSqlQuery &q) {
                       vincular(q);
                       ChaveStaging::pVincular(q, tabela, transmissao.Exportacao, true);
                   },
                   mensagemErro);
}

bool TBaseExportacaoDAO::fDuplicarComOperacao(int tabela, const rExportacao &exportacao, int operacao) const
{
    // The copy keeps the source key and changes only Opera. Seque is replaced below, once the
    // maximum for the new operation is known.
    rExportacao nova = exportacao;
    nova.Opera = operacao;
    // The next sequence of the key with the new operation, so every alteration or
    // exclusion of one row gets its own number. A look-up that failed gives no
    // number at all: guessing 1 would stage a second row under a sequence in use.
    const std::optional<int> seque = fSequeLida(tabela, nova);
    if (!seque) {
        pMostrarAviso(kErroDuplicar);
        return false;
    }
    // If the key with the new operation already holds Seque 1 and 2, the inserted row gets 3.
    nova.Seque = *seque + 1;
    QStringList colunas;
    QStringList parametros;
    // Only the key columns, Seque included, are inserted. Every other column of the new row keeps
    // its database default.
    for (const QString &radical : ChaveStaging::fRadicais(tabela, true)) {
        const QString coluna = fColunaStaging(radical, tabela);
        colunas << coluna;
        parametros << fParametro(coluna);
    }
    const QString sql = QStringLiteral("Insert Into %1 (%2) Values (%3)")
                            .arg(fNomeTabelaStaging(tabela), colunas.join(QStringLiteral(", ")),
                                 parametros.join(QStringLiteral(", ")));
    return fGravarPreparada(sql, [&](QSqlQuery &q) { ChaveStaging::pVincular(q, tabela, nova, true); }, kErroDuplicar);
}

bool TBaseExportacaoDAO::fDuplicarRegistroComOperacaoParaIncluir(int tabela, const rExportacao &exportacao) const
{
    return fDuplicarComOperacao(tabela, exportacao, 0);
}

bool TBaseExportacaoDAO::fDuplicarRegistroComOperacaoParaAlterar(int tabela, const rExportacao &exportacao) const
{
    return fDuplicarComOperacao(tabela, exportacao, 1);
}

bool TBaseExportacaoDAO::fDuplicarRegistroComOperacaoParaExcluir(int tabela, const rExportacao &exportacao) const
{
    return fDuplicarComOperacao(tabela, exportacao, 2);
}

bool TBaseExportacaoDAO::fDeletavel(const QString &recibo, int status)
{
    // fVazio is taken to cover a blank receipt. Any status at or below Erro allows deletion.
    return fVazio(recibo) && status <= int(TStatusExportacao::Erro);
}

bool TBaseExportacaoDAO::pDeletarRegistroDoBanco(const rTransmissao &transmissao) const
{
    const int tabela = transmissao.nTabela;
    // A table the database lacks counts as already deleted, so true is returned with no statement
    // run.
    if (!fExisteTabelaNoBanco(fNomeTabelaStaging(tabela)))
        return true;
    const auto c = [tabela](const char *radical) { return fColunaStaging(QLatin1String(radical), tabela); };
    // The rule of fDeletavel, checked by the statement itself: the row is read and deleted
    // at once, so a send or an answer stored since the caller looked keeps it.
    const QString sql =
        QStringLiteral("Delete From %1 Where %2 And Coalesce(Trim(%3), '') = '' And Coalesce(%4, 0) <= %5")
            .arg(fNomeTabelaStaging(tabela), ChaveStaging::fCondicao(tabela, true), c("Recib"), c("Statu"))
            .arg(int(TStatusExportacao::Erro));
    // A NULL status is read as 0 and a blank or NULL receipt as empty, the same as fDeletavel.
    if (!fGravarPreparada(sql,
                          [&](QSqlQuery &q) { ChaveStaging::pVincular(q, tabela, transmissao.Exportacao, true); },
                          kErroDeletar))
        return false;
    // A row of the key still there was kept by the rule.
    const QString restante = QStringLiteral("Select First 1 1 From %1 Where %2")
                                 .arg(fNomeTabelaStaging(tabela), ChaveStaging::fCondicao(tabela, true));
    auto query = fCriarQuery();
    // This second read runs only after a successful delete. Finding a row of the key means the
    // Where rule kept it, so false is returned with no warning.
    if (!fLer(*query, restante, [&](QSqlQuery &q) { ChaveStaging::pVincular(q, tabela, transmissao.Exportacao, true); },
              kErroDeletar))
        return false;
    return !query->next();
}

bool TBaseExportacaoDAO::pSalvarFluxo(TFluxoExportacao fluxo, const rTransmissao &transmissao) const
{
    const QString coluna = fColunaStaging(QStringLiteral("Fluxo"), transmissao.nTabela);
    // One-column updates of flow and status take the shared fAtualizar path, so they address the
    // row by its full key.
    return fAtualizar(transmissao, {fAtribuicao(coluna)},
               [&](QSqlQuery &q) { q.bindValue(fParametro(coluna), static_cast<int>(fluxo)); }, kErroFluxo);
}

bool TBaseExportacaoDAO::pSalvarStatus(TStatusExportacao status, const rTransmissao &transmissao) const
{
    const QString coluna = fColunaStaging(QStringLiteral("Statu"), transmissao.nTabela);
    return fAtualizar(transmissao, {fAtribuicao(coluna)},
               [&](QSqlQuery &q) { q.bindValue(fParametro(coluna), static_cast<int>(status)); }, kErroStatus);
}

bool TBaseExportacaoDAO::pSalvarStatus(const QString &retornoXML, const rTransmissao &transmissao) const
{
    // The status is derived from the return text first and then saved through the enum overload.
    return pSalvarStatus(fStatusDoXMLRetorno(retornoXML), transmissao);
}

bool TBaseExportacaoDAO::pSalvarFluxoStatus(TFluxoExportacao fluxo, TStatusExportacao status,
                                            const rTransmissao &transmissao) const
{
    const int n = transmissao.nTabela;
    // Flow and status are written in one statement, so the row never ends up with one changed and
    // not the other.
    return fAtualizarValores(transmissao,
                             {{fColunaStaging(QStringLiteral("Fluxo"), n), static_cast<int>(fluxo)},
                              {fColunaStaging(QStringLiteral("Statu"), n), static_cast<int>(status)}},
                             kErroStatus);
}

QVariant TBaseExportacaoDAO::CompactarXML(const QString &xml)
{
    // Only ECompactacaoXML from compactarXML is expected, and it passes through to the caller. A
    // null result is stored as an empty text.
    return fTextoGravado(TCompactacaoService::compactarXML(xml));
}

bool TBaseExportacaoDAO::fCompactarPara(const QString &xml, QVariant &valor, const QString &mensagemErro)
{
    // Only ECompactacaoXML is caught. Any other exception passes through to the caller.
    try {
        valor = CompactarXML(xml);
        return true;
    } catch (const ECompactacaoXML &erro) {
        pMostrarAviso(mensagemErro + QLatin1Char('\n') + erro.fMensagem());
        return false;
    }
}

namespace {

// The row's compressed XML in the column of stem `radical`, first among the values; a
// text zlib refuses leaves the column out (message shown) and gives false, the rest of
// the phase's data is still written.
bool fAcrescentarXml(QList<QPair<QString, QVariant>> &valores, const QString &radical, int tabela, const QString &xml,
                     const QString &mensagemErro)
{
    // `valor` is appended only after a successful compression, so a failure leaves the column out
    // of the statement instead of binding an invalid value.
    QVariant valor;
    if (!TBaseExportacaoDAO::fCompactarPara(xml, valor, mensagemErro))
        return false;
    valores.append({fColunaStaging(radical, tabela), valor});
    return true;
}

} // namespace

bool TBaseExportacaoDAO::pSalvarXMLEnvioConsulta(const QString &xml, const rTransmissao &transmissao) const
{
    QVariant valor;
    // Compression happens before the update, so on failure nothing is written. This differs from
    // the phase writers, which still write their other columns.
    if (!fCompactarPara(xml, valor, kErroXmlEnvio))
        return false;
    const QString coluna = fColunaStaging(QStringLiteral("Xmlen"), transmissao.nTabela);
    return fAtualizar(transmissao, {fAtribuicao(coluna)}, [&](QSqlQuery &q) { q.bindValue(fParametro(coluna), valor); },
               kErroXmlEnvio);
}

bool TBaseExportacaoDAO::pSalvarXMLRetornoConsulta(const QString &xml, const rTransmissao &transmissao) const
{
    QVariant valor;
    if (!fCompactarPara(xml, valor, kErroXmlRetorno))
        return false;
    const QString coluna = fColunaStaging(QStringLiteral("Xmlrt"), transmissao.nTabela);
    return fAtualizar(transmissao, {fAtribuicao(coluna)}, [&](QSqlQuery &q) { q.bindValue(fParametro(coluna), valor); },
               kErroXmlRetorno);
}

bool TBaseExportacaoDAO::pSalvarXMLDoRetornoLote(const QString &xml, const rTransmissao &transmissao) const
{
    // A batch return's XML goes to the same Xmlrt column as a query answer.
    return pSalvarXMLRetornoConsulta(xml, transmissao);
}

bool TBaseExportacaoDAO::pSalvarDadosDoEnvioConsulta(const QString &loteXML, const rTransmissao &transmissao) const
{
    // Event and Hashe come from the first loteEventos event and the first DigestValue of the text,
    // so the caller must pass a batch that begins with this row's event.
    const rDadosEnvioLote dados = fDadosDoEnvioLote(loteXML);
    const int n = transmissao.nTabela;
    const QString event = fColunaStaging(QStringLiteral("Event"), n);
    const QString hashe = fColunaStaging(QStringLiteral("Hashe"), n);
    return fAtualizar(transmissao, {fAtribuicao(event), fAtribuicao(hashe)},
               [&](QSqlQuery &q) {
                   // A tag that is missing is written as '' and not as NULL.
                   q.bindValue(fParametro(event), fTextoGravado(dados.Event));
                   q.bindValue(fParametro(hashe), fTextoGravado(dados.Hashe));
               },
               kErroDadosConsulta);
}

void TBaseExportacaoDAO::pValoresRetornoLote(const QString &retornoXML, int tabela, TValores &valores)
{
    // Respo is always written, as '' when the tag is missing. Dtrec becomes NULL when dhProcess is
    // missing or cannot be read.
    const rDadosRetornoLote dados = fDadosDoRetornoLote(retornoXML);
    // A return without protocol or receipt keeps what the row already had.
    if (fPreenchido(dados.Proto))
        valores.append({fColunaStaging(QStringLiteral("Proto"), tabela), fTextoGravado(dados.Proto)});
    if (fPreenchido(dados.RecAr))
        valores.append({fColunaStaging(QStringLiteral("RecAr"), tabela), fTextoGravado(dados.RecAr)});
    valores.append({fColunaStaging(QStringLiteral("Dtrec"), tabela), fDataOuNulo(dados.Dtrec)});
    valores.append({fColunaStaging(QStringLiteral("Respo"), tabela), fTextoGravado(dados.Respo)});
}

void TBaseExportacaoDAO::pValoresRetornoConsulta(const QString &retornoXML, int tabela, TValores &valores)
{
    const rDadosRetornoConsulta dados = fDadosDoRetornoConsulta(retornoXML);
    // All five columns are written every time, so an answer without a receipt clears Recib and
    // Recar. Dtrec and Dtpro hold the same dhProcess value.
    valores.append({fColunaStaging(QStringLiteral("Dtrec"), tabela), fDataOuNulo(dados.Dtrec)});
    valores.append({fColunaStaging(QStringLiteral("Respo"), tabela), fTextoGravado(dados.Respo)});
    valores.append({fColunaStaging(QStringLiteral("Recib"), tabela), fTextoGravado(dados.Recib)});
    valores.append({fColunaStaging(QStringLiteral("Dtpro"), tabela), fDataOuNulo(dados.Dtpro)});
    valores.append({fColunaStaging(QStringLiteral("Recar"), tabela), fTextoGravado(dados.Recar)});
}

bool TBaseExportacaoDAO::fAtualizarValores(const rTransmissao &transmissao, const TValores &valores,
                                           const QString &mensagemErro) const
{
    // With no values, "Set" would be followed by nothing, so no statement is sent and the call
    // counts as a success.
    if (valores.isEmpty())
        return true;
    QStringList atribuicoes;
    for (const auto &[coluna, valor] : valores)
        atribuicoes << fAtribuicao(coluna);
    return fAtualizar(transmissao, atribuicoes,
                      [&](QSqlQuery &q) {
                          for (const auto &[coluna, valor] : valores)
                              q.bindValue(fParametro(coluna), valor);
                      },
                      mensagemErro);
}

bool TBaseExportacaoDAO::pSalvarDadosDoRetornoConsulta(const QString &retornoXML,
                                                       const rTransmissao &transmissao) const
{
    TValores valores;
    // Despite the name, this writes the batch-return columns (Proto, RecAr, Dtrec, Respo) with the
    // query-answer warning text.
    pValoresRetornoLote(retornoXML, transmissao.nTabela, valores);
    return fAtualizarValores(transmissao, valores, kErroDadosConsulta);
}

bool TBaseExportacaoDAO::pSalvarDadosDoRetornoLote(const QString &retornoXML, const rTransmissao &transmissao) const
{
    TValores valores;
    // Despite the name, this writes the query-answer columns (Dtrec, Respo, Recib, Dtpro, Recar)
    // with the batch-return warning text.
    pValoresRetornoConsulta(retornoXML, transmissao.nTabela, valores);
    return fAtualizarValores(transmissao, valores, kErroDadosLote);
}

// The XML of a phase could not be compressed: the message is shown and the row still
// gets the rest of the phase's data.
bool TBaseExportacaoDAO::pSalvarEnvioDoLote(const QString &loteXML, const rTransmissao &transmissao) const
{
    const int n = transmissao.nTabela;
    TValores valores;
    // The XML is compressed first, so Xmlen, when present, leads the value list. A failure only
    // drops that column.
    const bool compactado = fAcrescentarXml(valores, QStringLiteral("Xmlen"), n, loteXML, kErroXmlEnvio);
    const rDadosEnvioLote dados = fDadosDoEnvioLote(loteXML);
    valores.append({fColunaStaging(QStringLiteral("Event"), n), fTextoGravado(dados.Event)});
    valores.append({fColunaStaging(QStringLiteral("Hashe"), n), fTextoGravado(dados.Hashe)});
    valores.append({fColunaStaging(QStringLiteral("Fluxo"), n), static_cast<int>(TFluxoExportacao::EnvioLote)});
    // fAtualizarValores is evaluated before `compactado`, so the update runs even when compression
    // failed, and false then reports the missing XML. Putting `compactado` first would skip the
    // write.
    return fAtualizarValores(transmissao, valores, kErroXmlEnvio) && compactado;
}

bool TBaseExportacaoDAO::pSalvarRetornoDoLote(const QString &retornoXML, const rTransmissao &transmissao) const
{
    // The status uses RecAr from this text as the receipt. The text is parsed again inside
    // pValoresRetornoLote.
    return pSalvarRetornoDoLote(retornoXML, transmissao,
                                fStatusDoRetornoLido(retornoXML, fDadosDoRetornoLote(retornoXML).RecAr));
}

// "Finalizado" needs a receipt read from the row's own part: an answer that cannot be
// read leaves the row waiting with the answer kept.
bool TBaseExportacaoDAO::pSalvarRetornoDoLote(const QString &retornoXML, const rTransmissao &transmissao,
                                              TStatusExportacao status) const
{
    const int n = transmissao.nTabela;
    TValores valores;
    // The whole return is compressed into Xmlrt, while Proto, RecAr, Dtrec and Respo come from the
    // same text.
    const bool compactado = fAcrescentarXml(valores, QStringLiteral("Xmlrt"), n, retornoXML, kErroXmlRetorno);
    pValoresRetornoLote(retornoXML, n, valores);
    valores.append({fColunaStaging(QStringLiteral("Statu"), n), static_cast<int>(status)});
    // The status is written along with the other columns in the same statement.
    return fAtualizarValores(transmissao, valores, kErroXmlRetorno) && compactado;
}

bool TBaseExportacaoDAO::pSalvarRetornoDaConsulta(const QString &resposta, const QString &parte,
                                                  const rTransmissao &transmissao) const
{
    const int n = transmissao.nTabela;
    const rDadosRetornoConsulta dados = fDadosDoRetornoConsulta(parte);
    // The receipt used for the status is Recar when it is filled and Recib otherwise.
    const TStatusExportacao status =
        fStatusDoRetornoLido(parte, fPreenchido(dados.Recar) ? dados.Recar : dados.Recib);
    TValores valores;
    // The whole answer is stored in Xmlrt, while the parsed columns and the status come only from
    // the row's own part.
    const bool compactado = fAcrescentarXml(valores, QStringLiteral("Xmlrt"), n, resposta, kErroXmlRetorno);
    pValoresRetornoConsulta(parte, n, valores);
    valores.append({fColunaStaging(QStringLiteral("Statu"), n), static_cast<int>(status)});
    // A finalized result replaces the row's data without conditions, receipt included.
    if (status == TStatusExportacao::Finalizado)
        return fAtualizarValores(transmissao, valores, kErroXmlRetorno) && compactado;
    // Anything but a finalized result touches only a row without a receipt that is not
    // finalized: a refused or unreadable query answer never destroys a receipt.
    QStringList atribuicoes;
    for (const auto &[coluna, valor] : valores)
        atribuicoes << fAtribuicao(coluna);
    // The guarded Update only changes a row whose status is not Finalizado (NULL counts as 0) and
    // whose Recib and RecAr are both blank. The first arg call fills %1 to %4, the integer fills
    // %5, and the last call fills %6 and %7.
    const QString sql = QStringLiteral("Update %1 Set %2 Where %3 And Coalesce(%4, 0) <> %5 And Coalesce(Trim(%6), '') = '' "
                                       "And Coalesce(Trim(%7), '') = ''")
                            .arg(fNomeTabelaStaging(n), atribuicoes.join(QStringLiteral(", ")),
                                 ChaveStaging::fCondicao(n, true), fColunaStaging(QStringLiteral("Statu"), n))
                            .arg(static_cast<int>(TStatusExportacao::Finalizado))
                            .arg(fColunaStaging(QStringLiteral("Recib"), n), fColunaStaging(QStringLiteral("RecAr"), n));
    // The value placeholders and the key placeholders are both bound. When the row fails the
    // guard, the Update matches no row and the row keeps what it had.
    return fGravarPreparada(sql,
                            [&](QSqlQuery &q) {
                                for (const auto &[coluna, valor] : valores)
                                    q.bindValue(fParametro(coluna), valor);
                                ChaveStaging::pVincular(q, n, transmissao.Exportacao, true);
                            },
                            kErroXmlRetorno)
           && compactado;
}
