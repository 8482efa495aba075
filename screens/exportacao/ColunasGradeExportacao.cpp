/*
 * Builds an event's grid columns from its description: its own first column, then date, operation,
 * flow and status columns named for the event's table, and the ENVIO selection box last.
 */
#include "screens/exportacao/ColunasGradeExportacao.h"

#include "export/staging/DescricaoEventos.h"
#include "export/staging/TabelasReinf.h"

QList<rColunaGrade> fColunasGrade(int tabela)
{
    const DescricaoEventos::rDescricaoEvento *evento = DescricaoEventos::fEvento(tabela);
    // An event with no description gets no columns.
    if (!evento)
        return {};
    // The first column: what the rows of the event are about.
    const rColunaGrade primeira{QString::fromUtf8(evento->Coluna.Titulo),
                                QString::fromLatin1(evento->Coluna.Campo), TTipoColunaGrade::Texto,
                                evento->Coluna.Largura};
    // Each radical becomes the event's staging column name, upper-cased.
    const auto campo = [tabela](const char *radical) { return fColunaStaging(QLatin1String(radical), tabela).toUpper(); };
    // The closing shows whether the row closes or reopens the period.
    const QString operacao = evento->ColunaOperacao ? QString::fromLatin1(evento->ColunaOperacao) : campo("Opera");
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
