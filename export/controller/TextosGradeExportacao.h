#pragma once

#include "export/controller/TConjuntoDados.h"

#include <QString>
#include <QVariant>

// The texts the export grid shows for the stored values of a staged row, shared by
// every view of the rows (the grid, the command line).
namespace TextosGradeExportacao {

// "Operação": 0 "Inclusão", 1 "Alteração", 2 "Exclusão", 3 "Cancelar", any other value
// as it is. For 2099 the column shows the reopening flag instead: "S" "Reabertura",
// anything else "Fechamento".
[[nodiscard]] QString fOperacao(int tabela, const QVariant &operacao, const QVariant &reabertura);
// "Fluxo": 0 or empty "Sem operação", 1 "Envio do Lote", 2 "Retorno Eventos"; any
// other value as it is.
[[nodiscard]] QString fFluxo(const QVariant &fluxo);
// "Status": 0 or empty "Nenhum", 1 "Erro", 2 "Aguardando", 3 "Consultar",
// 4 "Finalizado"; any other value as it is.
[[nodiscard]] QString fStatus(const QVariant &status);

struct rTextosLinha
{
    QString Operacao;
    QString Fluxo;
    QString Status;
};
// The three texts of a row of the event's master data set.
[[nodiscard]] rTextosLinha fTextosDaLinha(const TConjuntoDados &dados, qsizetype linha, int tabela);

} // namespace TextosGradeExportacao
