/*
 * Writes R-9000: the event and contributor identification, then infoExclusao, which names the
 * excluded event by its kind, receipt number and period. It uses GerarGrupoIdeEvento rather than
 * the period variant.
 */
#include "reinf/documents/TevtExclusao.h"

void TevtExclusao::GerarConteudo()
{
    GerarGrupoIdeEvento(ideEvento);
    GerarGrupoIdeContri(ideContri);
    Gerador.wGrupo(QStringLiteral("infoExclusao"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("tpEvento"), 6, 6, 1, infoExclusao.tpEvento);
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("nrRecEvt"), 1, 52, 1, infoExclusao.nrRecEvt);
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("perApur"), 7, 10, 1, infoExclusao.perApur);
    Gerador.wGrupo(QStringLiteral("/infoExclusao"));
}
