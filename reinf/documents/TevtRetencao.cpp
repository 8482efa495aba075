/*
 * Assembles the withholding events in a fixed order: the layout check, the shared opening groups,
 * each subclass's body, then the closing of ideEstab.
 */
#include "reinf/documents/TevtRetencao.h"

#include "reinf/documents/ECvxReinfException.h"
#include "reinf/documents/TGeradorRetencoes.h"

void pExigirLeiauteRetencoes(TVersaoReinf versao, TTipoEvento tipo)
{
    if (!fLeiaute2(versao))
        throw ECvxReinfException(QStringLiteral("O evento ") + fTipoEventoParaStr(tipo)
                                 + QStringLiteral(" existe apenas a partir do leiaute 2.1.2 (configurado: ")
                                 + fVersaoReinfParaStr(versao) + QStringLiteral(")."));
}

void TevtRetencao::GerarConteudo()
{
    // Checked first, so an older layout throws before any group reaches the generator.
    pExigirLeiauteRetencoes(VersaoDF(), TipoEvento());
    GerarGrupoIdeEventoPeriodo(ideEvento);
    GerarGrupoIdeContri(ideContri);
    TGeradorRetencoes::pAbrirEstab(Gerador, ideEstab);
    GerarCorpoEstab();
    Gerador.wGrupo(QStringLiteral("/ideEstab"));
}
