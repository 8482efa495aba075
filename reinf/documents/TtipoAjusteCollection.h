#pragma once

#include "reinf/documents/TColecao.h"
#include "reinf/documents/TcodAjuste.h"
#include "reinf/documents/TtpAjuste.h"

#include <QString>

// An adjustment of the gross revenue of one activity.
class TtipoAjusteCollectionItem
{
public:
    TtpAjuste tpAjuste = TtpAjuste::taReducao;
    TcodAjuste codAjuste = TcodAjuste::caRegimeCaixa;
    double vlrAjuste = 0.0;
    QString descAjuste;
    QString dtAjuste;
};

using TtipoAjusteCollection = TColecao<TtipoAjusteCollectionItem>;
