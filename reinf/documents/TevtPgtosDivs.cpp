#include "reinf/documents/TevtPgtosDivs.h"

void TevtPgtosDivs::GerarConteudo()
{
    GerarGrupoIdeEventoPeriodo(ideEvento);
    GerarGrupoIdeContri(ideContri);
}
