#pragma once

#include "erp/TErpDAO.h"

#include <QList>
#include <QString>
#include <QVariantList>

// The lists of the work-context window. The search text reaches the statements only
// as a bound parameter, so "o'brien" is searched as typed.
class TListaContextoDAO : public TErpDAO
{
public:
    enum class TSituacao { Todas = 0, Ativas = 1, Encerradas = 2 };

    // Codig_Empr, Razao_Empr, Fanta_Empr, Nocgc_Empr of the companies the company
    // filter lets through whose name holds the search text (upper case), by name.
    // Only companies obliged to the eSocial when somenteObrigadas; "Ativas" without an
    // end of activity, "Encerradas" with one. Empty when the read failed (the user is told).
    [[nodiscard]] QList<QVariantList> fEmpresas(const QString &pesquisa, TSituacao situacao,
                                                bool somenteObrigadas) const;
    // Codig_Gruc, Descr_Gruc of the groups whose description holds the search text
    // (SPFIGRUC_APR with option 2).
    [[nodiscard]] QList<QVariantList> fGrupos(const QString &pesquisa) const;
};
