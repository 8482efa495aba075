/*
 * Writes the R-2020 body: the period identification and contributor, then infoServPrest. That
 * group holds the provider establishment's registration and a customer group whose totals,
 * invoices and processes come from the shared services generator. Groups open and close in strict
 * nesting.
 */
#include "reinf/documents/TevtServPrest.h"

#include "reinf/documents/TGeradorServicos.h"

void TevtServPrest::GerarConteudo()
{
    GerarGrupoIdeEventoPeriodo(ideEvento);
    GerarGrupoIdeContri(ideContri);

    const TideEstabPrest &estab = infoServPrest.ideEstabPrest;
    const TideTomador &tomador = estab.ideTomador;
    Gerador.wGrupo(QStringLiteral("infoServPrest"));
    Gerador.wGrupo(QStringLiteral("ideEstabPrest"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("tpInscEstabPrest"), 1, 1, 1,
                   fCodigo(estab.tpInscEstabPrest));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("nrInscEstabPrest"), 1, 14, 1, estab.nrInscEstabPrest);

    Gerador.wGrupo(QStringLiteral("ideTomador"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("tpInscTomador"), 1, 1, 1, fCodigo(tomador.tpInscTomador));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("nrInscTomador"), 1, 14, 1, tomador.nrInscTomador);
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("indObra"), 1, 1, 1, fCodigo(tomador.indObra));
    // The same helpers also serve R-2010's provider group; here the totals, then the invoices and
    // processes, follow indObra directly.
    TGeradorServicos::pGerarTotais(Gerador, tomador);
    TGeradorServicos::pGerarNotasEProcessos(Gerador, tomador);
    Gerador.wGrupo(QStringLiteral("/ideTomador"));

    Gerador.wGrupo(QStringLiteral("/ideEstabPrest"));
    Gerador.wGrupo(QStringLiteral("/infoServPrest"));
}
