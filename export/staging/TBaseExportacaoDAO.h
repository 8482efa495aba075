#pragma once

#include "data/data_module.h"
#include "common/StatusExportacao.h"
#include "export/staging/rTransmissao.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// The only writer of the transmission columns of the staging tables (TabRe + event
// number). Statements are built from the event number; every value is a bound
// parameter. A failure is rolled back and shown as the operation's warning; the
// caller sees it only through the result where the operation has one.
class TBaseExportacaoDAO : public TCustomDAO
{
public:
    // Highest Seque among the rows of the key without Seque (0 when there is none).
    int getSeque(const rTransmissao &transmissao) const; // key from Consulta
    int getSeque(int tabela, const rExportacao &exportacao) const;
    int getSequeIncrementada(const rTransmissao &transmissao) const;
    int getSequeIncrementada(int tabela, const rExportacao &exportacao) const;

    // A new row with the key of the given one, the operation and the next sequence of
    // that key and operation. Only key columns are written.
    bool fDuplicarRegistroComOperacaoParaIncluir(int tabela, const rExportacao &exportacao) const;
    bool fDuplicarRegistroComOperacaoParaAlterar(int tabela, const rExportacao &exportacao) const;
    bool fDuplicarRegistroComOperacaoParaExcluir(int tabela, const rExportacao &exportacao) const;

    // Deletes the row of Exportacao by its full key; a table the database lacks has nothing to delete.
    void pDeletarRegistroDoBanco(const rTransmissao &transmissao) const;
    // Whether a user table of that name exists (name trimmed, case ignored).
    bool fExisteTabelaNoBanco(const QString &tabela) const;
    // Every row whose Proto is the trimmed protocol, with its key and Event.
    rArrTransmissao fPegarTodosRegistrosComMesmoProtocolo(const QString &protocolo, int tabela) const;

    void pSalvarFluxo(TFluxoExportacao fluxo, const rTransmissao &transmissao) const;
    void pSalvarStatus(TStatusExportacao status, const rTransmissao &transmissao) const;
    // The status derived from the return's cdRetorno.
    void pSalvarStatus(const QString &retornoXML, const rTransmissao &transmissao) const;
    void pSalvarFluxoStatus(TFluxoExportacao fluxo, TStatusExportacao status,
                            const rTransmissao &transmissao) const;

    void pSalvarXMLEnvioConsulta(const QString &xml, const rTransmissao &transmissao) const;
    void pSalvarXMLRetornoConsulta(const QString &xml, const rTransmissao &transmissao) const;
    void pSalvarXMLDoRetornoLote(const QString &xml, const rTransmissao &transmissao) const;
    // Event and Hashe of the row from the sent batch.
    void pSalvarDadosDoEnvioConsulta(const QString &loteXML, const rTransmissao &transmissao) const;
    // Proto, RecAr (when present), Dtrec and Respo from the batch return.
    void pSalvarDadosDoRetornoConsulta(const QString &retornoXML, const rTransmissao &transmissao) const;
    // Dtrec, Respo, Recib, Dtpro and Recar from the answer of a protocol query.
    void pSalvarDadosDoRetornoLote(const QString &retornoXML, const rTransmissao &transmissao) const;

    // The stored form of an XML (raises ECompactacaoXML when zlib fails).
    static QVariant CompactarXML(const QString &xml);
    // Xmlrt of the row, decompressed when it is stored compressed; empty on failure.
    QString getXmlRetorno(const rTransmissao &transmissao) const;

private:
    using TVinculo = std::function<void(QSqlQuery &)>;
    // The highest sequence of the key; nullopt (after the warning) when the read failed.
    std::optional<int> fSequeLida(int tabela, const rExportacao &exportacao) const;
    bool fDuplicarComOperacao(int tabela, const rExportacao &exportacao, int operacao) const;
    // Update of the row of Exportacao: `atribuicoes` are "Coluna = :Coluna" texts whose
    // values `vincular` binds.
    bool fAtualizar(const rTransmissao &transmissao, const QStringList &atribuicoes,
                    const TVinculo &vincular, const QString &mensagemErro) const;
    bool fGravar(const QString &sql, const TVinculo &vincular, const QString &mensagemErro) const;
    // Runs a read; on failure rolls back, shows the message and returns false.
    bool fLer(QSqlQuery &query, const QString &sql, const TVinculo &vincular,
              const QString &mensagemErro) const;
};
