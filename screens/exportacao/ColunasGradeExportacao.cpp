#include "screens/exportacao/ColunasGradeExportacao.h"

#include "export/staging/TabelasReinf.h"

namespace {

// The first column: what the rows of the event are about.
bool fPrimeiraColuna(int tabela, rColunaGrade *coluna)
{
    switch (tabela) {
    case 1000:
        *coluna = {QStringLiteral("Empresa"), QStringLiteral("EMPRESA"), TTipoColunaGrade::Texto, 330};
        return true;
    case 1070:
        *coluna = {QStringLiteral("Processo"), QStringLiteral("PROCESSO"), TTipoColunaGrade::Texto, 280};
        return true;
    case 2010:
        *coluna = {QStringLiteral("Prestador do Serviço"), QStringLiteral("SERVICO"), TTipoColunaGrade::Texto, 280};
        return true;
    case 2020:
        *coluna = {QStringLiteral("Tomador do Serviço"), QStringLiteral("SERVICO"), TTipoColunaGrade::Texto, 280};
        return true;
    case 2060:
        *coluna = {QStringLiteral("Empresa"), QStringLiteral("EMPRESA"), TTipoColunaGrade::Texto, 280};
        return true;
    case 2099:
        *coluna = {QStringLiteral("Período"), QStringLiteral("DESCR_PERI"), TTipoColunaGrade::Texto, 280};
        return true;
    default:
        return false;
    }
}

} // namespace

QList<rColunaGrade> fColunasGrade(int tabela)
{
    rColunaGrade primeira;
    if (!fPrimeiraColuna(tabela, &primeira))
        return {};
    const auto campo = [tabela](const char *radical) { return fColunaStaging(QLatin1String(radical), tabela).toUpper(); };
    // 2099 shows whether the row closes or reopens the period.
    const QString operacao = tabela == 2099 ? QStringLiteral("REABERTURA") : campo("Opera");
    return {primeira,
            {QStringLiteral("Data"), campo("Dtope"), TTipoColunaGrade::Data, 110},
            {QStringLiteral("Operação"), operacao, TTipoColunaGrade::Operacao, 86},
            {QStringLiteral("Recebimento"), campo("Dtrec"), TTipoColunaGrade::Data, 110},
            {QStringLiteral("Estimativa"), campo("Dtest"), TTipoColunaGrade::Data, 110},
            {QStringLiteral("Processamento"), campo("Dtpro"), TTipoColunaGrade::Data, 110},
            {QStringLiteral("Fluxo"), campo("Fluxo"), TTipoColunaGrade::Fluxo, 108},
            {QStringLiteral("Status"), campo("Statu"), TTipoColunaGrade::Status, 80},
            {QString(), QStringLiteral("ENVIO"), TTipoColunaGrade::Selecao, 26}};
}
