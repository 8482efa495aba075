#include "reinf/documents/TevtCPRB.h"

void TevtCPRB::GerarConteudo()
{
    GerarGrupoIdeEventoPeriodo(ideEvento);
    GerarGrupoIdeContri(ideContri);
}
