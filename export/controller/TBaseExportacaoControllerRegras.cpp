// Before signing: the rows a data source refused and those whose event breaks the
// layout's rules are stored as refused and kept out of the send; the others go on.
#include "export/controller/TBaseExportacaoController.h"

#include "common/Mensagens.h"
#include "export/controller/ConferenciaRegrasEnvio.h"
#include "export/comum/UtilitariosExportacao.h"
#include "export/staging/TExportacaoAssincronaDAO.h"

#include <QSet>

namespace {

QString fDescricaoLinha(int tabela, const rExportacao &linha)
{
    QString d = QStringLiteral("[R-%1 – empresa %2, período %3").arg(tabela).arg(linha.Empre)
                    .arg(UtilitariosExportacao::fCompeFormatada(linha.Compe));
    if (linha.Codig != 0)
        d += QStringLiteral(", código %1").arg(linha.Codig);
    if (!linha.Proce.isEmpty())
        d += QStringLiteral(", processo ") + linha.Proce;
    return d + QLatin1Char(']');
}

} // namespace

TArrExportacao TBaseExportacaoController::fSemLinhasRecusadas(TCvxReinf &componente, const TArrExportacao &linhas,
                                                              TLinhasRecusadas recusadas)
{
    if (!ConferenciaRegrasEnvio::fEnviarComFalhas())
        ConferenciaRegrasEnvio::pConferir(componente, linhas, recusadas);
    if (recusadas.isEmpty())
        return linhas;

    const TExportacaoAssincronaDAO dao;
    QSet<qsizetype> fora;
    QString lista;
    for (const rLinhaRecusada &r : recusadas) {
        if (r.Indice < 0 || r.Indice >= linhas.size() || fora.contains(r.Indice))
            continue;
        fora.insert(r.Indice);
        const rExportacao &linha = linhas.at(r.Indice);
        // Stored as a refused answer would be: status "Erro" and the occurrences.
        static_cast<void>(dao.fSalvarRecusaLote(FTabela, linha, ConferenciaRegrasEnvio::fDocumentoRecusa(r.Mensagens),
                                                ConferenciaRegrasEnvio::fCodigoRecusa()));
        lista += fDescricaoLinha(FTabela, linha) + QStringLiteral("\r\n ") + r.Mensagens.join(QStringLiteral("\r\n "))
                 + QStringLiteral("\r\n\r\n");
    }
    Mensagens().pExibirErrosPreenchimento(lista);

    TArrExportacao aceitas;
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (!fora.contains(i))
            aceitas << linhas.at(i);
    FTransmissao.aExportacoes = aceitas;
    return aceitas;
}
