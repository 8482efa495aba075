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

} // namespace ChaveStaging
