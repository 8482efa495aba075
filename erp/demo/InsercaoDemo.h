#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

class TContextoDemo;

// One INSERT prepared once on the data module's connection and run for every row
// with bound values. A failed row raises EGeracaoDemo with the database's text.
class TInsercaoDemo
{
public:
    TInsercaoDemo(TContextoDemo &contexto, const QString &tabela, const QStringList &colunas);
    void pGravar(const QVariantList &valores);

private:
    TContextoDemo &m_contexto;
    QString m_tabela;
    QSqlQuery m_query;
};
