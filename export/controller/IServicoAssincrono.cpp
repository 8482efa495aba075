#include "export/controller/IServicoAssincrono.h"

TStatusExportacao fStatusRetornoEvento(const QString &cdRetorno, const QStringList &codigos, const QString &recibo)
{
    const QString codigo = cdRetorno.trimmed();
    if (codigo == QLatin1String("0"))
        return TStatusExportacao::Finalizado;
    if (codigo == QLatin1String("2"))
        return TStatusExportacao::Aguardando;
    if (codigos.contains(QStringLiteral("MS0022")) && !recibo.trimmed().isEmpty())
        return TStatusExportacao::Finalizado;
    return TStatusExportacao::Erro;
}
