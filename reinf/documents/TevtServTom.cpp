/*
 * Writes the R-2010 body: the period identification and contributor, then infoServTom. That group
 * holds the taking establishment, its work indicator and a provider group filled partly by the
 * shared services generator.
 */
#include "reinf/documents/TevtServTom.h"

#include "reinf/documents/TGeradorServicos.h"

void TevtServTom::GerarConteudo()
{
    GerarGrupoIdeEventoPeriodo(ideEvento);
    GerarGrupoIdeContri(ideContri);

    const TideEstabObra &estab = infoServTom.ideEstabObra;
    const TidePrestServ &prest = estab.idePrestServ;
    Gerador.wGrupo(QStringLiteral("infoServTom"));
    Gerador.wGrupo(QStringLiteral("ideEstabObra"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("tpInscEstab"), 1, 1, 1, fCodigo(estab.tpInscEstab));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("nrInscEstab"), 1, 14, 1, estab.nrInscEstab);
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("indObra"), 1, 1, 1, fCodigo(estab.indObra));

    Gerador.wGrupo(QStringLiteral("idePrestServ"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("cnpjPrestador"), 14, 14, 1, prest.cnpjPrestador);
    TGeradorServicos::pGerarTotais(Gerador, prest);
    // Sits between the totals and the invoices, so the two helper calls are split here, unlike
    // R-2020; the call order is the element order.
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("indCPRB"), 1, 1, 1, fCodigo(prest.indCPRB));
    TGeradorServicos::pGerarNotasEProcessos(Gerador, prest);
    Gerador.wGrupo(QStringLiteral("/idePrestServ"));

    Gerador.wGrupo(QStringLiteral("/ideEstabObra"));
    Gerador.wGrupo(QStringLiteral("/infoServTom"));
}
