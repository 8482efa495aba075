#pragma once

#include "export/staging/rConsulta.h"
#include "export/staging/rExportacao.h"

// What a screen hands to the export controller.
struct rDadosSoap
{
    TArrExportacao aExportacao; // rows to send
    TArrConsulta aConsulta;     // rows to query
};
