/*
 * Maps the answers of the asynchronous reception onto the status and return that are stored on a
 * staged row.
 */
#include "export/controller/IServicoAssincrono.h"

TStatusExportacao fStatusRetornoEvento(const QString &cdRetorno, const QStringList &codigos, const QString &recibo)
{
    const QString codigo = cdRetorno.trimmed();
    if (codigo == QLatin1String("0"))
        return TStatusExportacao::Finalizado;
    if (codigo == QLatin1String("2"))
        return TStatusExportacao::Aguardando;
    // Reached only when cdRetorno is neither 0 nor 2; MS0022 without a receipt stays Erro.
    if (codigos.contains(QStringLiteral("MS0022")) && !recibo.trimmed().isEmpty())
        return TStatusExportacao::Finalizado;
    return TStatusExportacao::Erro;
}

const rReciboEncontrado *fReciboDoEvento(const QList<rReciboEncontrado> &recibos, const QString &evento)
{
    const rReciboEncontrado *proprio = nullptr;
    // There is no break, so with duplicates the last matching receipt is returned.
    for (const rReciboEncontrado &r : recibos)
        if (r.Id.trimmed() == evento)
            proprio = &r;
    return proprio;
}

rRetornoEventoAssincrono fRetornoDoRecibo(const rReciboEncontrado &recibo)
{
    rRetornoEventoAssincrono retorno;
    // Id and receipt are copied as found, without trimming; Codigo is the situation as text, so 5
    // gives "5".
    retorno.Id = recibo.Id;
    retorno.XML = recibo.XML;
    retorno.Recibo = recibo.Situacao == 5 ? QString() : recibo.Recibo;
    retorno.Status = recibo.Situacao == 5 ? TStatusExportacao::Erro : TStatusExportacao::Finalizado;
    retorno.Codigo = QString::number(recibo.Situacao);
    return retorno;
}
