#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

// The insert of one pass: a new staged row (operation 0, sequence 0) per candidate,
// prepared once and committed row by row with a commit that keeps the transaction,
// so the reading of the candidates goes on. The staging tables keep one added row
// per identity (a unique index over the identity of the rows with operation 0 and
// sequence 0), so when another process staged the same identity first the insert
// is refused by the database and counts as already staged.
class TInsercaoAdicao
{
public:
    enum class TResultado { Inserida, JaExistente, Falhou };

    // `colunas`: the columns in statement order; one bound value each.
    TInsercaoAdicao(int tabela, const QStringList &colunas);

    // Inserts and commits. On a failure other than a duplicate identity the user
    // sees "Não foi possível inserir o registro" and the shared transaction is
    // rolled back.
    [[nodiscard]] TResultado fInserir(const QVariantList &valores);

private:
    [[nodiscard]] bool fCommitRetendo();

    std::unique_ptr<QSqlQuery> m_query;
    // The commit that keeps the transaction, prepared once for all the rows.
    std::unique_ptr<QSqlQuery> m_commit;
    bool m_preparada = false;
    bool m_commitPreparado = false;
};
