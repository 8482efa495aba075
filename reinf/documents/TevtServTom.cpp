#include "reinf/documents/TevtServTom.h"

void TevtServTom::GerarConteudo()
{
    GerarGrupoIdeEventoPeriodo(ideEvento);
    GerarGrupoIdeContri(ideContri);
}
