/*
 * Platform queries: an effective-root check and a bool-to-visibility mapping.
 */
#include "common/Sistema.h"

#include <unistd.h>

bool fModoAdministrador() { return geteuid() == 0; }

TVisibilidadeItem fVisibilidade(bool visivel)
{
    return visivel ? TVisibilidadeItem::Sempre : TVisibilidadeItem::Nunca;
}
