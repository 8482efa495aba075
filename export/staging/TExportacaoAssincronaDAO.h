#pragma once

#include "data/data_module.h"
#include "export/staging/rRetornoEventoAssincrono.h"

#include <QString>

#include <functional>

class QSqlQuery;

// The transmission columns of the staged rows sent in asynchronous batches (layout 2.1.2
// on). One statement per row and phase, every value a bound parameter; a failure is
// rolled back and shown as the operation's warning, and the writer returns false.
//
// The phases of a row: its part of the batch is stored (flow "Envio do Lote", status
// "Aguardando", no protocol) before the batch is posted; the protocol of the batch when
// the service takes it; the refusal of the batch (status "Erro"); the answer of its own
// event (flow "Retorno Eventos", status "Finalizado" or "Erro", the receipt).
class TExportacaoAssincronaDAO : public TCustomDAO
{
public:
    // The row's part of the batch, its event Id and signature digest; flow EnvioLote,
    // status Aguardando. A protocol, receipt or answer of an earlier send is cleared, so
    // the row is never taken for the answer of an older batch.
    [[nodiscard]] bool fSalvarLoteEnviado(int tabela, const rExportacao &linha, const QString &xmlEnvio,
                                          const QString &evento, const QString &hash) const;
    // The protocol the service gave the batch, and its answer.
    [[nodiscard]] bool fSalvarProtocolo(int tabela, const rExportacao &linha, const QString &protocolo,
                                        const QString &retorno, const QString &codigo) const;
    // A batch the service did not take: status Erro with the refusal (the answer, or the
    // message when there was none) and its code.
    [[nodiscard]] bool fSalvarRecusaLote(int tabela, const rExportacao &linha, const QString &retorno,
                                         const QString &codigo) const;
    // The answer of the row's own event: flow RetornoEventos, its status, the receipt
    // (RecAr and Recib), code and processing moment.
    [[nodiscard]] bool fSalvarRetornoEvento(int tabela, const rExportacao &linha,
                                            const rRetornoEventoAssincrono &retorno) const;

    // The rows of the environment still waiting for their answer (status Aguardando),
    // of the company and, when not empty, of the period; `soSemProtocolo` keeps only
    // those whose batch answer never came. In table order of company, operation date,
    // sequence.
    [[nodiscard]] TArrLinhasAguardando fLinhasAguardando(int tabela, int ambiente, int empresa,
                                                         const QString &competencia, bool soSemProtocolo) const;
    // The rows waiting under a protocol.
    [[nodiscard]] TArrLinhasAguardando fLinhasDoProtocolo(int tabela, const QString &protocolo) const;

private:
    using TVinculo = std::function<void(QSqlQuery &)>;
    [[nodiscard]] bool fAtualizar(int tabela, const rExportacao &linha, const QStringList &radicais,
                                  const TVinculo &vincular, const QString &mensagemErro) const;
    [[nodiscard]] TArrLinhasAguardando fLer(int tabela, const QString &condicao, const TVinculo &vincular) const;
};
