/*
 * Maps the cdRetorno code of a tax-authority return to a transmission status, and names statuses
 * and flows for display. fStatusDoRetorno is the single code table. The XML variants read the code
 * through fCdRetorno and differ only in how they treat a missing or unreadable code.
 */
#include "common/StatusExportacao.h"

#include "common/RotinasXmlTexto.h"

TStatusExportacao fStatusDoRetorno(int cdRetorno)
{
    switch (cdRetorno) {
    case 0: return TStatusExportacao::Finalizado;
    case 1: return TStatusExportacao::Erro;
    case 2: return TStatusExportacao::Aguardando;
    case 3: return TStatusExportacao::Consultar;
    default: return TStatusExportacao::Nenhum;
    }
}

TStatusExportacao fStatusDoXMLRetorno(const QString &retorno)
{
    bool ok = false;
    // Examples: "" becomes "0" (Finalizado), "1" becomes "01" (Erro), and "-1" becomes "0-1",
    // which fails to parse (Nenhum).
    const int codigo = QString(QLatin1Char('0') + fCdRetorno(retorno)).toInt(&ok);
    return ok ? fStatusDoRetorno(codigo) : TStatusExportacao::Nenhum;
}

bool fRetornoLegivel(const QString &retorno, const QString &recibo)
{
    bool ok = false;
    const QString codigo = fCdRetorno(retorno).trimmed();
    const TStatusExportacao status = fStatusDoRetorno(codigo.toInt(&ok));
    if (codigo.isEmpty() || !ok || status == TStatusExportacao::Nenhum)
        return false;
    // A code 0 with a blank receipt is not legible; codes 1 to 3 are legible with or without one.
    return status != TStatusExportacao::Finalizado || !recibo.trimmed().isEmpty();
}

TStatusExportacao fStatusDoRetornoLido(const QString &retorno, const QString &recibo)
{
    if (!fRetornoLegivel(retorno, recibo))
        return TStatusExportacao::Aguardando;
    // The code is parsed again here; the call above has already confirmed it is a known code.
    return fStatusDoRetorno(fCdRetorno(retorno).trimmed().toInt());
}

QString fDescricaoFluxo(TFluxoExportacao fluxo)
{
    switch (fluxo) {
    case TFluxoExportacao::SemOperacao: return QStringLiteral("Sem operação");
    case TFluxoExportacao::EnvioLote: return QStringLiteral("Envio do Lote");
    case TFluxoExportacao::RetornoEventos: return QStringLiteral("Retorno Eventos");
    }
    return QString();
}

QString fNomeStatusExportacao(TStatusExportacao status)
{
    switch (status) {
    case TStatusExportacao::Nenhum: return QStringLiteral("Nenhum");
    case TStatusExportacao::Erro: return QStringLiteral("Erro");
    case TStatusExportacao::Aguardando: return QStringLiteral("Aguardando");
    case TStatusExportacao::Consultar: return QStringLiteral("Consultar");
    case TStatusExportacao::Finalizado: return QStringLiteral("Finalizado");
    }
    return QString();
}
