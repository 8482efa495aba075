/*
 * Writes the body of the R-2070 event: the period identification and contributor, then one
 * ideBenef group. That group nests the beneficiary's data, its foreign residence (address, then
 * tax data) and an empty payment group. Each opening wGrupo call is matched by a closing one with
 * a leading slash, in strict nesting order.
 */
#include "reinf/documents/TevtPgtosDivs.h"

namespace {

// Writes every field of this event as a string with an empty second argument, passing the min, max
// and occurrence arguments through unchanged.
void pTexto(TGerador &g, const char *tag, int min, int max, int ocorrencias, const QString &valor)
{
    g.wCampo(TpcnTipoCampo::tcStr, QString(), QLatin1String(tag), min, max, ocorrencias, valor);
}

} // namespace

void TevtPgtosDivs::GerarConteudo()
{
    GerarGrupoIdeEventoPeriodo(ideEvento);
    GerarGrupoIdeContri(ideContri);

    Gerador.wGrupo(QStringLiteral("ideBenef"));
    pTexto(Gerador, "codPgto", 1, 5, 1, ideBenef.codPgto);
    pTexto(Gerador, "tpInscBenef", 1, 1, 1, fCodigo(ideBenef.tpInscBenef));
    pTexto(Gerador, "nrInscBenef", 1, 14, 0, ideBenef.nrInscBenef);
    pTexto(Gerador, "nmRazaoBenef", 1, 70, 1, ideBenef.nmRazaoBenef);

    // References into the nested residence data keep the calls below short; binding a const
    // reference copies nothing.
    const TinfoEnder &ender = ideBenef.infoResidExt.infoEnder;
    const TinfoFiscal &fiscal = ideBenef.infoResidExt.infoFiscal;
    Gerador.wGrupo(QStringLiteral("infoResidExt"));
    Gerador.wGrupo(QStringLiteral("infoEnder"));
    pTexto(Gerador, "paisResid", 1, 3, 1, ender.paisResid);
    pTexto(Gerador, "dscLograd", 1, 80, 1, ender.dscLograd);
    pTexto(Gerador, "nrLograd", 1, 10, 0, ender.nrLograd);
    pTexto(Gerador, "complem", 1, 30, 0, ender.complem);
    pTexto(Gerador, "bairro", 1, 60, 0, ender.bairro);
    pTexto(Gerador, "cidade", 1, 30, 0, ender.cidade);
    pTexto(Gerador, "codPostal", 1, 12, 0, ender.codPostal);
    Gerador.wGrupo(QStringLiteral("/infoEnder"));
    Gerador.wGrupo(QStringLiteral("infoFiscal"));
    pTexto(Gerador, "indNIF", 1, 1, 1, fCodigo(fiscal.indNIF));
    pTexto(Gerador, "nifBenef", 1, 20, 0, fiscal.nifBenef);
    pTexto(Gerador, "relFontePagad", 1, 3, 0, fiscal.relFontePagad);
    Gerador.wGrupo(QStringLiteral("/infoFiscal"));
    Gerador.wGrupo(QStringLiteral("/infoResidExt"));

    // The payment groups are never filled by the system: the group stays empty.
    Gerador.wGrupo(QStringLiteral("infoPgto"));
    Gerador.wGrupo(QStringLiteral("/infoPgto"));
    Gerador.wGrupo(QStringLiteral("/ideBenef"));
}
