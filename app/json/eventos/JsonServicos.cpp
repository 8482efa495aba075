/*
 * Reads the service totals that R-2010 and R-2020 share. The helpers sit in an anonymous
 * namespace, and only pLerTotaisServicos is visible to other files. It reads the six totals and
 * then three lists: nfs, whose items each hold their own infoTpServ list read by pLerTipoServico,
 * and the infoProcRetPr and infoProcRetAd process lists. Each list item reader is passed straight
 * to Lista.
 */
#include "app/json/eventos/JsonServicos.h"

namespace {

void pLerTipoServico(TObjetoJson &o, TinfoTpServCollectionItem &t)
{
    o.Texto(QStringLiteral("tpServico"), t.tpServico);
    o.Decimal(QStringLiteral("vlrBaseRet"), t.vlrBaseRet);
    o.Decimal(QStringLiteral("vlrRetencao"), t.vlrRetencao);
    o.Decimal(QStringLiteral("vlrRetSub"), t.vlrRetSub);
    o.Decimal(QStringLiteral("vlrNRetPrinc"), t.vlrNRetPrinc);
    o.Decimal(QStringLiteral("vlrServicos15"), t.vlrServicos15);
    o.Decimal(QStringLiteral("vlrServicos20"), t.vlrServicos20);
    o.Decimal(QStringLiteral("vlrServicos25"), t.vlrServicos25);
    o.Decimal(QStringLiteral("vlrAdicional"), t.vlrAdicional);
    o.Decimal(QStringLiteral("vlrNRetAdic"), t.vlrNRetAdic);
}

void pLerNota(TObjetoJson &o, TnfsCollectionItem &nf)
{
    o.Texto(QStringLiteral("serie"), nf.serie);
    o.Texto(QStringLiteral("numDocto"), nf.numDocto);
    o.Data(QStringLiteral("dtEmissaoNF"), nf.dtEmissaoNF);
    o.Decimal(QStringLiteral("vlrBruto"), nf.vlrBruto);
    o.Texto(QStringLiteral("obs"), nf.obs);
    // Service types belong to each invoice, so the infoTpServ array is read inside every nfs
    // element, not beside the totals.
    o.Lista<TinfoTpServCollectionItem>(QStringLiteral("infoTpServ"), nf.infoTpServ, pLerTipoServico);
}

void pLerProcessoPrincipal(TObjetoJson &o, TinfoProcRetPrCollectionItem &p)
{
    o.Enumerado(QStringLiteral("tpProcRetPrinc"), p.tpProcRetPrinc);
    o.Texto(QStringLiteral("nrProcRetPrinc"), p.nrProcRetPrinc);
    // The suspension code is read as an integer here, whereas the R-1070 infoSusp reader reads its
    // codSusp as text.
    o.Inteiro(QStringLiteral("codSuspPrinc"), p.codSuspPrinc);
    o.Decimal(QStringLiteral("valorPrinc"), p.valorPrinc);
}

void pLerProcessoAdicional(TObjetoJson &o, TinfoProcRetAdCollectionItem &p)
{
    o.Enumerado(QStringLiteral("tpProcRetAdic"), p.tpProcRetAdic);
    o.Texto(QStringLiteral("nrProcRetAdic"), p.nrProcRetAdic);
    o.Inteiro(QStringLiteral("codSuspAdic"), p.codSuspAdic);
    o.Decimal(QStringLiteral("valorAdic"), p.valorAdic);
}

} // namespace

// The caller passes the JSON object that holds these keys directly (idePrestServ or ideTomador),
// so no nested object is opened here.
void pLerTotaisServicos(TObjetoJson &o, TTotaisServicos &totais)
{
    o.Decimal(QStringLiteral("vlrTotalBruto"), totais.vlrTotalBruto);
    o.Decimal(QStringLiteral("vlrTotalBaseRet"), totais.vlrTotalBaseRet);
    o.Decimal(QStringLiteral("vlrTotalRetPrinc"), totais.vlrTotalRetPrinc);
    o.Decimal(QStringLiteral("vlrTotalRetAdic"), totais.vlrTotalRetAdic);
    o.Decimal(QStringLiteral("vlrTotalNRetPrinc"), totais.vlrTotalNRetPrinc);
    o.Decimal(QStringLiteral("vlrTotalNRetAdic"), totais.vlrTotalNRetAdic);
    o.Lista<TnfsCollectionItem>(QStringLiteral("nfs"), totais.nfs, pLerNota);
    o.Lista<TinfoProcRetPrCollectionItem>(QStringLiteral("infoProcRetPr"), totais.infoProcRetPr, pLerProcessoPrincipal);
    o.Lista<TinfoProcRetAdCollectionItem>(QStringLiteral("infoProcRetAd"), totais.infoProcRetAd, pLerProcessoAdicional);
}
