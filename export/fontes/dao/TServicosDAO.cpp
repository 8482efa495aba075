/*
 * Helpers shared by the readers of services taken and provided. fColunaMunicipio reads a fiscal
 * parameter once and then chooses between two column names. fCondicaoSituacao builds a filter on
 * the invoice status, and pExigirServicoCadastrado refuses a row whose service code did not match.
 */
#include "export/fontes/dao/TServicosDAO.h"

#include "erp/CamposConsulta.h"
#include "export/fontes/EFonteDados.h"

QString TServicosDAO::fColunaMunicipio(const QString &colunaEmpresa, const QString &colunaContraparte) const
{
    // The parameter is read on the first call only; later calls reuse the cached answer.
    if (!FMunicipioDaEmpresa) {
        auto q = fLer(QStringLiteral("SELECT Valor_Parg FROM TabFiParg WHERE Modul_Parg = ? AND Codig_Parg = ?"),
                      {QStringLiteral("LANC"), QStringLiteral("45")});
        bool numero = false;
        // With no row, numero stays false and the value defaults to 1, so the company's column is
        // used. A text such as "2" gives the counterpart's column.
        const int valor = q->next() ? q->value(0).toString().trimmed().toInt(&numero) : 1;
        FMunicipioDaEmpresa = !numero || valor == 1;
    }
    return *FMunicipioDaEmpresa ? colunaEmpresa : colunaContraparte;
}

QString TServicosDAO::fCondicaoSituacao(const QString &coluna)
{
    // The IS NULL test is needed because NOT IN on a NULL status is unknown in SQL, and the row
    // would otherwise be dropped.
    return QStringLiteral(" (") + coluna + QStringLiteral(" IS NULL OR ") + coluna
           + QStringLiteral(" NOT IN ('3', '4', '5', '6')) ");
}

void TServicosDAO::pExigirServicoCadastrado(const TLinhaConsulta &linha, const QString &colunaNumero,
                                            const QString &colunaSerie, const QString &colunaServico)
{
    // A non-null REINF_SERV means the outer join found the service, so the row is kept.
    if (!linha.value(QStringLiteral("REINF_SERV")).isNull())
        return;
    using namespace CamposConsulta;
    const QString serie = fTexto(linha, colunaSerie).trimmed();
    // The series appears in parentheses only when it is not blank, for example "A nota fiscal 123
    // (série A) tem o código de serviço ...".
    throw ELinhaRecusada(QStringLiteral("A nota fiscal ") + fTexto(linha, colunaNumero).trimmed()
                         + (serie.isEmpty() ? QString() : QStringLiteral(" (série ") + serie + QLatin1Char(')'))
                         + QStringLiteral(" tem o código de serviço ") + fTexto(linha, colunaServico).trimmed()
                         + QStringLiteral(", não cadastrado para o município ")
                         + fTexto(linha, QStringLiteral("MUNIC_NOTA")).trimmed()
                         + QStringLiteral(": a linha não foi enviada."));
}
