#pragma once

#include "reinf/documents/TR1000Collection.h"
#include "reinf/documents/TR1070Collection.h"
#include "reinf/documents/TR2010Collection.h"
#include "reinf/documents/TR2020Collection.h"
#include "reinf/documents/TR2060Collection.h"
#include "reinf/documents/TR2070Collection.h"
#include "reinf/documents/TR2098Collection.h"
#include "reinf/documents/TR2099Collection.h"
#include "reinf/documents/TR4010Collection.h"
#include "reinf/documents/TR4020Collection.h"
#include "reinf/documents/TR4040Collection.h"
#include "reinf/documents/TR4080Collection.h"
#include "reinf/documents/TR4099Collection.h"
#include "reinf/documents/TR9000Collection.h"

#include <array>

// One collection per event kind; every item's event belongs to the owning component.
class TReinfEventos
{
public:
    explicit TReinfEventos(IReinfComponente &dono);

    TR1000Collection R1000;
    TR1070Collection R1070;
    TR2010Collection R2010;
    TR2020Collection R2020;
    TR2060Collection R2060;
    TR2070Collection R2070;
    TR2098Collection R2098;
    TR2099Collection R2099;
    TR4010Collection R4010;
    TR4020Collection R4020;
    TR4040Collection R4040;
    TR4080Collection R4080;
    TR4099Collection R4099;
    TR9000Collection R9000;

    // The collections in generation order: R-1000, R-1070, R-2010, R-2020, R-2060,
    // R-2070, R-2098, R-2099, R-4010, R-4020, R-4040, R-4080, R-4099, R-9000
    // (registrations before the periodic events, each family's closing after them).
    std::array<TReinfColecaoBase *, 14> fColecoes();

    int Count();
    void Clear();
};
