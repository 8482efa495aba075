#pragma once

#include "reinf/documents/TideEstabPrest.h"

class TinfoServPrest
{
public:
    TideEstabPrest ideEstabPrest;
};
