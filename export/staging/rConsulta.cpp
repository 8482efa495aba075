/*
 * Copies the key fields of a query row into an export row, so code written for rExportacao can
 * address the same staged row.
 */
#include "export/staging/rConsulta.h"

rExportacao fChaveDaConsulta(const rConsulta &consulta)
{
    // Fields outside the key, such as DtIni, CpRes, TpRes, Envio and Apura, keep their defaults.
    rExportacao e;
    e.Empre = consulta.Empre;
    e.Funci = consulta.Funci;
    e.Compe = consulta.Compe;
    e.Dtope = consulta.Dtope;
    e.Opera = consulta.Opera;
    e.Ambie = consulta.Ambie;
    e.Seque = consulta.Seque;
    e.Codig = consulta.Codig;
    e.Filia = consulta.Filia;
    e.Proce = consulta.Proce;
    e.Reabe = consulta.Reabe;
    e.Recib = consulta.Recib;
    e.RecAr = consulta.RecAr;
    return e;
}
