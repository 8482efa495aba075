#pragma once

#include "reinf/documents/TInscricao.h"

// The contributor of an event.
class TideContri : public TInscricao
{
};
