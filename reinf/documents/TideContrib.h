#pragma once

#include "reinf/documents/TInscricao.h"

// The contributor as a return names it.
class TideContrib : public TInscricao
{
};
