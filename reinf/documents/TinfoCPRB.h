#pragma once

#include "reinf/documents/TideEstab.h"

class TinfoCPRB
{
public:
    TideEstab ideEstab;
};
