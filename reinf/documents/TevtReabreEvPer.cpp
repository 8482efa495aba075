/*
 * Writes only the periodic identification, called with false, then the contributor.
 */
#include "reinf/documents/TevtReabreEvPer.h"

void TevtReabreEvPer::GerarConteudo()
{
    GerarGrupoIdeEventoPeriodo(ideEvento, false);
    GerarGrupoIdeContri(ideContri);
}
