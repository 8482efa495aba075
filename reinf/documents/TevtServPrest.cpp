#include "reinf/documents/TevtServPrest.h"

void TevtServPrest::GerarConteudo()
{
    GerarGrupoIdeEventoPeriodo(ideEvento);
    GerarGrupoIdeContri(ideContri);
}
