#pragma once

// Moved to tests/support; this name stays for tests written before the move.
#include "support/QStringGTest.h"
