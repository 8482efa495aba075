/*
 * Helpers shared by the service events. pPorLinha runs a filling step for each row and turns
 * refusals into entries of the refused list. pExigirNotas raises such a refusal when the totals
 * read for a row hold no invoice.
 */
#include "export/fontes/TPreenchimentoServicos.h"

#include "export/comum/UtilitariosExportacao.h"
#include "export/fontes/EFonteDados.h"

void TPreenchimentoServicos::pPorLinha(const TArrExportacao &linhas, TLinhasRecusadas *recusadas,
                                       const std::function<void(const rExportacao &)> &preencher)
{
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        try {
            preencher(linhas.at(i));
        } catch (const ELinhaRecusada &recusa) {
            // With no list, the same exception goes on to the caller and ends the batch.
            if (!recusadas)
                throw;
            // i is the row's position in the batch, so the caller can match each refusal to its
            // row.
            recusadas->append({i, {recusa.Mensagem()}});
        }
    }
}

void TPreenchimentoServicos::pExigirNotas(const TTotaisServicos &servicos, const rExportacao &linha,
                                          const QString &contraparte)
{
    if (servicos.nfs.Count() > 0)
        return;
    throw ELinhaRecusada(QStringLiteral("Nenhuma nota fiscal encontrada para ") + contraparte
                         + QStringLiteral(" do estabelecimento ") + QString::number(linha.Filia)
                         + QStringLiteral(" no período ") + UtilitariosExportacao::fCompeFormatada(linha.Compe)
                         + QStringLiteral(": a linha não foi enviada."));
}
