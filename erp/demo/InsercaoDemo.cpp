/*
 * Wraps one prepared INSERT per table on the data module's connection. Each row is bound by
 * position and, once executed, counted in the context under the upper-cased table name. Any
 * failure throws EGeracaoDemo, which TGeradorDemo turns into a rollback.
 */
#include "erp/demo/InsercaoDemo.h"

#include "data/data_module.h"
#include "erp/demo/ContextoDemo.h"

#include <QSqlError>

TInsercaoDemo::TInsercaoDemo(TContextoDemo &contexto, const QString &tabela, const QStringList &colunas)
    : m_contexto(contexto)
    , m_tabela(tabela.toUpper())
{
    TDm &dm = TDm::instance();
    if (!dm.pIniciarTransacao())
        throw EGeracaoDemo(QStringLiteral("sem conexão com o banco de dados"));
    m_query = QSqlQuery(dm.IdbCorvex());
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    // Table and column names come from this program only; values are bound.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(m_tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    if (!m_query.prepare(sql))
        throw EGeracaoDemo(m_tabela + QStringLiteral(": ") + m_query.lastError().text());
}

void TInsercaoDemo::pGravar(const QVariantList &valores)
{
    // Values bind by position, so their count and order must follow the column list given to the
    // constructor.
    for (qsizetype i = 0; i < valores.size(); ++i)
        m_query.bindValue(int(i), valores.at(i));
    if (!m_query.exec())
        throw EGeracaoDemo(m_tabela + QStringLiteral(": ") + m_query.lastError().text());
    m_contexto.pContar(m_tabela);
}
