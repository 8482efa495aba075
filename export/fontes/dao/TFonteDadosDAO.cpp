/*
 * Runs the reads of the event data sources. fLer prepares, binds and executes a new forward-only
 * query for each call. fLerRepetida keeps one prepared query per SQL text for the whole life of
 * the DAO, runs it again with new values, and builds its row reader only once.
 */
#include "export/fontes/dao/TFonteDadosDAO.h"

#include "export/fontes/EFonteDados.h"

#include <QSqlError>

std::unique_ptr<QSqlQuery> TFonteDadosDAO::fLer(const QString &sql, const QVariantList &valores) const
{
    auto q = fCriarQuery();
    // Forward-only: the rows can be walked only once, with next().
    q->setForwardOnly(true);
    if (!q->prepare(sql))
        throw EFonteDados(QStringLiteral("Erro ao ler os dados do evento: ") + q->lastError().text());
    for (const QVariant &v : valores)
        q->addBindValue(v);
    if (!q->exec())
        throw EFonteDados(QStringLiteral("Erro ao ler os dados do evento: ") + q->lastError().text());
    return q;
}

TFonteDadosDAO::TLeituraRepetida &TFonteDadosDAO::fLerRepetida(const QString &sql, const QVariantList &valores) const
{
    // The map key is the exact SQL text, so a read that differs only in spacing gets a statement
    // of its own. The reference returned stays valid as long as the DAO, because the map owns the
    // entry.
    std::unique_ptr<TLeituraRepetida> &leitura = FRepetidas[sql];
    if (!leitura) {
        auto nova = std::make_unique<TLeituraRepetida>();
        nova->Query = fCriarQuery();
        nova->Query->setForwardOnly(true);
        if (!nova->Query->prepare(sql))
            throw EFonteDados(QStringLiteral("Erro ao ler os dados do evento: ") + nova->Query->lastError().text());
        leitura = std::move(nova);
    }
    QSqlQuery &q = *leitura->Query;
    // finish() releases the previous result before the new values are bound and the query runs
    // again.
    q.finish();
    for (qsizetype i = 0; i < valores.size(); ++i)
        q.bindValue(int(i), valores.at(i));
    if (!TDm::fExecutarQuery(q))
        throw EFonteDados(QStringLiteral("Erro ao ler os dados do evento: ") + q.lastError().text());
    // The row reader is created after the first run and reused afterwards, so the columns are
    // resolved only once per statement.
    if (!leitura->Linha)
        leitura->Linha = std::make_unique<TLinhaConsulta>(q);
    return *leitura;
}
