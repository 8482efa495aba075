/*
 * Writes the invoice, service-type and process groups and the totals of a services event through
 * TGerador, with each invoice's service-type list nested inside its nfs group. pGerarTotais writes
 * only the six total fields, into whatever group the caller has open. pGerarNotasEProcessos writes
 * every invoice with its service types, then the infoProcRetPr list, then the infoProcRetAd list.
 * A list longer than its maximum is still written in full, and one alert follows it. Amounts go
 * through pValor as two-decimal fields with length bounds 1 to 14.
 */
#include "reinf/documents/TGeradorServicos.h"

#include "reinf/documents/TGerador.h"
#include "reinf/documents/TTotaisServicos.h"

namespace {

// Exceeding a maximum only adds a wAlerta after the list. For example, 1000 invoices write 1000
// nfs groups and then one alert. The alert texts repeat these numbers, so changing a constant
// means changing its message too.
constexpr int MaximoNotas = 999;
constexpr int MaximoTiposServico = 9;
constexpr int MaximoProcessos = 50;

// The only thing that varies between calls is ocorrencias, which is passed to wCampo unchanged.
// The tag is read as Latin-1, so tag names must stay ASCII.
void pValor(TGerador &g, const char *tag, double valor, int ocorrencias)
{
    g.wCampo(TpcnTipoCampo::tcDe2, QString(), QLatin1String(tag), 1, 14, ocorrencias, valor);
}

void pTexto(TGerador &g, const char *tag, int min, int max, int ocorrencias, const QString &valor)
{
    g.wCampo(TpcnTipoCampo::tcStr, QString(), QLatin1String(tag), min, max, ocorrencias, valor);
}

// This runs once per invoice from pGerarNotas, so the limit of 9 applies to each invoice's own
// list, not to the whole event.
void pGerarTiposServico(TGerador &g, const TinfoTpServCollection &tipos)
{
    for (int i = 0; i < tipos.Count(); ++i) {
        const TinfoTpServCollectionItem &t = tipos[i];
        g.wGrupo(QStringLiteral("infoTpServ"));
        pTexto(g, "tpServico", 1, 9, 1, t.tpServico);
        pValor(g, "vlrBaseRet", t.vlrBaseRet, 1);
        pValor(g, "vlrRetencao", t.vlrRetencao, 1);
        pValor(g, "vlrRetSub", t.vlrRetSub, 0);
        pValor(g, "vlrNRetPrinc", t.vlrNRetPrinc, 0);
        pValor(g, "vlrServicos15", t.vlrServicos15, 0);
        pValor(g, "vlrServicos20", t.vlrServicos20, 0);
        pValor(g, "vlrServicos25", t.vlrServicos25, 0);
        pValor(g, "vlrAdicional", t.vlrAdicional, 0);
        pValor(g, "vlrNRetAdic", t.vlrNRetAdic, 0);
        g.wGrupo(QStringLiteral("/infoTpServ"));
    }
    if (tipos.Count() > MaximoTiposServico)
        g.wAlerta(QString(), QStringLiteral("infoTpServ"), QStringLiteral("Lista de Informações sobre os tipos de serviços"),
                  QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 9"));
}

// Inside the loop each nfs group is opened, filled and closed in that order. The service types
// have to be written before "/nfs" so that they nest inside it.
void pGerarNotas(TGerador &g, const TnfsCollection &nfs)
{
    for (int i = 0; i < nfs.Count(); ++i) {
        const TnfsCollectionItem &nf = nfs[i];
        g.wGrupo(QStringLiteral("nfs"));
        pTexto(g, "serie", 1, 5, 1, nf.serie);
        pTexto(g, "numDocto", 1, 15, 1, nf.numDocto);
        // The emission date is a date field with both length bounds at 10.
        g.wCampo(TpcnTipoCampo::tcDat, QString(), QStringLiteral("dtEmissaoNF"), 10, 10, 1, nf.dtEmissaoNF);
        pValor(g, "vlrBruto", nf.vlrBruto, 1);
        pTexto(g, "obs", 1, 255, 0, nf.obs);
        pGerarTiposServico(g, nf.infoTpServ);
        g.wGrupo(QStringLiteral("/nfs"));
    }
    if (nfs.Count() > MaximoNotas)
        g.wAlerta(QString(), QStringLiteral("nfs"), QStringLiteral("Lista de Notas Fiscais"),
                  QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 999"));
}

void pGerarProcessosPrincipal(TGerador &g, const TinfoProcRetPrCollection &processos)
{
    for (int i = 0; i < processos.Count(); ++i) {
        const TinfoProcRetPrCollectionItem &p = processos[i];
        g.wGrupo(QStringLiteral("infoProcRetPr"));
        // fCodigo turns the process type into the text written here, with length bounds 1 to 1.
        pTexto(g, "tpProcRetPrinc", 1, 1, 1, fCodigo(p.tpProcRetPrinc));
        pTexto(g, "nrProcRetPrinc", 1, 21, 1, p.nrProcRetPrinc);
        g.wCampo(TpcnTipoCampo::tcInt, QString(), QStringLiteral("codSuspPrinc"), 1, 14, 0, p.codSuspPrinc);
        pValor(g, "valorPrinc", p.valorPrinc, 1);
        g.wGrupo(QStringLiteral("/infoProcRetPr"));
    }
    if (processos.Count() > MaximoProcessos)
        g.wAlerta(QString(), QStringLiteral("infoProcRetPr"), QStringLiteral("Lista de Processos"),
                  QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 50"));
}

// This has the same shape as pGerarProcessosPrincipal with the Adic tags, and it shares the limit
// of 50.
void pGerarProcessosAdicional(TGerador &g, const TinfoProcRetAdCollection &processos)
{
    for (int i = 0; i < processos.Count(); ++i) {
        const TinfoProcRetAdCollectionItem &p = processos[i];
        g.wGrupo(QStringLiteral("infoProcRetAd"));
        pTexto(g, "tpProcRetAdic", 1, 1, 1, fCodigo(p.tpProcRetAdic));
        pTexto(g, "nrProcRetAdic", 1, 21, 1, p.nrProcRetAdic);
        g.wCampo(TpcnTipoCampo::tcInt, QString(), QStringLiteral("codSuspAdic"), 1, 14, 0, p.codSuspAdic);
        pValor(g, "valorAdic", p.valorAdic, 1);
        g.wGrupo(QStringLiteral("/infoProcRetAd"));
    }
    if (processos.Count() > MaximoProcessos)
        g.wAlerta(QString(), QStringLiteral("infoProcRetAd"), QStringLiteral("Lista de Processos"),
                  QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 50"));
}

} // namespace

// This opens no group. The caller must open the enclosing group before the call and close it
// after. The six fields are always written in this fixed order.
void TGeradorServicos::pGerarTotais(TGerador &gerador, const TTotaisServicos &totais)
{
    pValor(gerador, "vlrTotalBruto", totais.vlrTotalBruto, 1);
    pValor(gerador, "vlrTotalBaseRet", totais.vlrTotalBaseRet, 1);
    pValor(gerador, "vlrTotalRetPrinc", totais.vlrTotalRetPrinc, 1);
    pValor(gerador, "vlrTotalRetAdic", totais.vlrTotalRetAdic, 0);
    pValor(gerador, "vlrTotalNRetPrinc", totais.vlrTotalNRetPrinc, 0);
    pValor(gerador, "vlrTotalNRetAdic", totais.vlrTotalNRetAdic, 0);
}

// The order is fixed: all nfs groups, then infoProcRetPr, then infoProcRetAd. An empty list writes
// nothing and gives no alert.
void TGeradorServicos::pGerarNotasEProcessos(TGerador &gerador, const TTotaisServicos &totais)
{
    pGerarNotas(gerador, totais.nfs);
    pGerarProcessosPrincipal(gerador, totais.infoProcRetPr);
    pGerarProcessosAdicional(gerador, totais.infoProcRetAd);
}
