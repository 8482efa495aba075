#pragma once

#include "data/data_module.h"
#include "common/StatusExportacao.h"
#include "export/staging/rTransmissao.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// The only writer of the transmission columns of the staging tables (TabRe + event
// number). Statements are built from the event number; every value is a bound
// parameter. A failure is rolled back and shown as the operation's warning, and every
// writer returns whether it wrote (deleting a row of a table the database lacks writes
// nothing and counts as done).
class TBaseExportacaoDAO : public TCustomDAO
{
public:
    // Highest Seque among the rows of the key without Seque (0 when there is none).
    [[nodiscard]] int getSeque(const rTransmissao &transmissao) const; // key from Consulta
    [[nodiscard]] int getSeque(int tabela, const rExportacao &exportacao) const;
    [[nodiscard]] int getSequeIncrementada(const rTransmissao &transmissao) const;
    [[nodiscard]] int getSequeIncrementada(int tabela, const rExportacao &exportacao) const;

    // A new row with the key of the given one, the operation and the next sequence of
    // that key and operation. Only key columns are written.
    [[nodiscard]] bool fDuplicarRegistroComOperacaoParaIncluir(int tabela, const rExportacao &exportacao) const;
    [[nodiscard]] bool fDuplicarRegistroComOperacaoParaAlterar(int tabela, const rExportacao &exportacao) const;
    [[nodiscard]] bool fDuplicarRegistroComOperacaoParaExcluir(int tabela, const rExportacao &exportacao) const;

    // Whether a staged row may be deleted: one that was answered (it has a receipt) or
    // is waiting for its answer or a query (status 2 or more) never is.
    [[nodiscard]] static bool fDeletavel(const QString &recibo, int status);
    // Deletes the row of Exportacao by its full key when fDeletavel holds for it as the
    // database has it at that moment (a send that claimed it meanwhile keeps it); false,
    // with nothing shown, for a row kept so. A table the database lacks has nothing to
    // delete.
    [[nodiscard]] bool pDeletarRegistroDoBanco(const rTransmissao &transmissao) const;
    // Whether a user table of that name exists (name trimmed, case ignored).
    [[nodiscard]] bool fExisteTabelaNoBanco(const QString &tabela) const;
    // Every row whose Proto is the trimmed protocol, with its key and Event.
    [[nodiscard]] rArrTransmissao fPegarTodosRegistrosComMesmoProtocolo(const QString &protocolo, int tabela) const;

    [[nodiscard]] bool pSalvarFluxo(TFluxoExportacao fluxo, const rTransmissao &transmissao) const;
    [[nodiscard]] bool pSalvarStatus(TStatusExportacao status, const rTransmissao &transmissao) const;
    // The status derived from the return's cdRetorno.
    [[nodiscard]] bool pSalvarStatus(const QString &retornoXML, const rTransmissao &transmissao) const;
    [[nodiscard]] bool pSalvarFluxoStatus(TFluxoExportacao fluxo, TStatusExportacao status,
                            const rTransmissao &transmissao) const;

    [[nodiscard]] bool pSalvarXMLEnvioConsulta(const QString &xml, const rTransmissao &transmissao) const;
    [[nodiscard]] bool pSalvarXMLRetornoConsulta(const QString &xml, const rTransmissao &transmissao) const;
    [[nodiscard]] bool pSalvarXMLDoRetornoLote(const QString &xml, const rTransmissao &transmissao) const;
    // Event and Hashe of the row from the sent batch.
    [[nodiscard]] bool pSalvarDadosDoEnvioConsulta(const QString &loteXML, const rTransmissao &transmissao) const;
    // Proto, RecAr (when present), Dtrec and Respo from the batch return.
    [[nodiscard]] bool pSalvarDadosDoRetornoConsulta(const QString &retornoXML, const rTransmissao &transmissao) const;
    // Dtrec, Respo, Recib, Dtpro and Recar from the answer of a protocol query.
    [[nodiscard]] bool pSalvarDadosDoRetornoLote(const QString &retornoXML, const rTransmissao &transmissao) const;

    // One statement per row and phase of a send (the same columns as the writers above):
    // the row's batch as posted with its Event, Hashe and flow "Envio do Lote";
    [[nodiscard]] bool pSalvarEnvioDoLote(const QString &loteXML, const rTransmissao &transmissao) const;
    // the row's part of the batch return with Proto, RecAr, Dtrec, Respo and the status;
    [[nodiscard]] bool pSalvarRetornoDoLote(const QString &retornoXML, const rTransmissao &transmissao) const;
    // ... with the status the caller read from the whole answer.
    [[nodiscard]] bool pSalvarRetornoDoLote(const QString &retornoXML, const rTransmissao &transmissao,
                                            TStatusExportacao status) const;
    // a query answer: the whole answer, and Dtrec, Respo, Recib, Dtpro, Recar and the
    // status from the row's part of it. An answer that is not a result with a receipt
    // (a refusal, one that cannot be read) is never written over a row that has a
    // receipt or is finalized: such a row keeps what it had.
    [[nodiscard]] bool pSalvarRetornoDaConsulta(const QString &resposta, const QString &parte,
                                                const rTransmissao &transmissao) const;

    // The stored form of an XML (raises ECompactacaoXML when zlib fails).
    [[nodiscard]] static QVariant CompactarXML(const QString &xml);
    // CompactarXML into `valor`; a zlib failure is shown as `mensagemErro` with its
    // detail, and false returned.
    [[nodiscard]] static bool fCompactarPara(const QString &xml, QVariant &valor, const QString &mensagemErro);
    // Xmlrt of the row, decompressed when it is stored compressed; empty on failure.
    [[nodiscard]] QString getXmlRetorno(const rTransmissao &transmissao) const;

private:
    using TVinculo = std::function<void(QSqlQuery &)>;
    // Column (full name) and value of an update.
    using TValores = QList<QPair<QString, QVariant>>;
    [[nodiscard]] bool fAtualizarValores(const rTransmissao &transmissao, const TValores &valores,
                                         const QString &mensagemErro) const;
    // The values of the batch return's data / of a query answer's data.
    static void pValoresRetornoLote(const QString &retornoXML, int tabela, TValores &valores);
    static void pValoresRetornoConsulta(const QString &retornoXML, int tabela, TValores &valores);
    // The highest sequence of the key; nullopt (after the warning) when the read failed.
    [[nodiscard]] std::optional<int> fSequeLida(int tabela, const rExportacao &exportacao) const;
    [[nodiscard]] bool fDuplicarComOperacao(int tabela, const rExportacao &exportacao, int operacao) const;
    // Update of the row of Exportacao: `atribuicoes` are "Coluna = :Coluna" texts whose
    // values `vincular` binds.
    [[nodiscard]] bool fAtualizar(const rTransmissao &transmissao, const QStringList &atribuicoes,
                    const TVinculo &vincular, const QString &mensagemErro) const;
    // Runs a read; on failure rolls back, shows the message and returns false.
    [[nodiscard]] bool fLer(QSqlQuery &query, const QString &sql, const TVinculo &vincular,
              const QString &mensagemErro) const;
};
