#pragma once

#include "reinf/documents/TR1000Collection.h"
#include "reinf/documents/TR1070Collection.h"
#include "reinf/documents/TR2010Collection.h"
#include "reinf/documents/TR2020Collection.h"
#include "reinf/documents/TR2060Collection.h"
#include "reinf/documents/TR2070Collection.h"
#include "reinf/documents/TR2098Collection.h"
#include "reinf/documents/TR2099Collection.h"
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
    TR9000Collection R9000;

    // The collections in generation order: R-1000, R-1070, R-2010, R-2020, R-2060,
    // R-2070, R-2098, R-2099, R-9000 (registrations before the periodic events, the
    // closing after them).
    std::array<TReinfColecaoBase *, 9> fColecoes();

    int Count();
    void Clear();
};
