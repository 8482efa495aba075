#pragma once

#include "reinf/documents/TIdeEvento.h"

// Identification of a periodic event: rectification, receipt of the event rectified and
// the period ("2018-05").
class TIdeEvento2 : public TIdeEvento
{
public:
    TIndRetificacao indRetif = TIndRetificacao::trOriginal;
    QString NrRecibo;
    QString perApur;
};
