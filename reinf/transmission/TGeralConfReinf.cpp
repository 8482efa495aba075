/*
 * Extends the general-settings copy with the Reinf version and contributor fields.
 */
#include "reinf/transmission/TGeralConfReinf.h"

TGeralConfReinf::TGeralConfReinf(TConfiguracoes &AOwner)
    : TGeralConf(AOwner)
{
}

void TGeralConfReinf::Assign(const TGeralConf &DeGeralConf)
{
    TGeralConf::Assign(DeGeralConf);
    // qobject_cast gives null for a plain TGeralConf, which then contributes only the base
    // settings.
    const auto *reinf = qobject_cast<const TGeralConfReinf *>(&DeGeralConf);
    if (!reinf)
        return;
    SetVersaoDF(reinf->VersaoDF());
    SetIdTransmissor(reinf->IdTransmissor());
    SetIdContribuinte(reinf->IdContribuinte());
    SetTipoContribuinte(reinf->TipoContribuinte());
}
