#include "export/fontes/dao/TFonteDadosDAO.h"

#include "export/fontes/EFonteDados.h"

#include <QSqlError>

std::unique_ptr<QSqlQuery> TFonteDadosDAO::fLer(const QString &sql, const QVariantList &valores) const
{
    auto q = fCriarQuery();
    q->setForwardOnly(true);
    if (!q->prepare(sql))
        throw EFonteDados(QStringLiteral("Erro ao ler os dados do evento: ") + q->lastError().text());
    for (const QVariant &v : valores)
        q->addBindValue(v);
    if (!q->exec())
        throw EFonteDados(QStringLiteral("Erro ao ler os dados do evento: ") + q->lastError().text());
    return q;
}
