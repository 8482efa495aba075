#pragma once

#include "export/staging/rExportacao.h"

#include <QString>
#include <QStringList>

class QSqlQuery;

// The key of a staged row: Empre, Compe, Dtope, Ambie, Opera, (Seque), then the
// optional key columns the table has, in the order Codig, Filia, Proce, Reabe.
// Only column names are built into statements; every value is a bound parameter
// named after its column.
namespace ChaveStaging {

// The stems of the key columns of the table, in order.
QStringList fRadicais(int tabela, bool comSeque);
// "Empre_2010 = :Empre_2010 And Compe_2010 = :Compe_2010 And ..."
QString fCondicao(int tabela, bool comSeque);
// Binds the key values of the row to the parameters of fCondicao / fRadicais.
void pVincular(QSqlQuery &query, int tabela, const rExportacao &linha, bool comSeque);
// The key of the row the query stands on, from its first columns: the stems of
// `radicais` in their order (a select of fRadicais' columns first).
void pLerChave(const QSqlQuery &query, const QStringList &radicais, rExportacao &linha);

// A text read from the database, whatever form the driver gives a text blob in; NULL
// reads as a null text.
QString fTextoLido(const QVariant &valor);

} // namespace ChaveStaging
