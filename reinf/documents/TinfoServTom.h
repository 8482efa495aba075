#pragma once

#include "reinf/documents/TideEstabObra.h"

class TinfoServTom
{
public:
    TideEstabObra ideEstabObra;
};
