/*
 * Writes the tax authority's return documents as plain XML text: the receipt of one event
 * (R-5001), the consolidated totals of a period (R-5011) and the answer to a batch. Each public
 * writer builds the root and its identified child with fAbertura, then concatenates the blocks
 * made by the helpers below. The `versao` string picks between two layouts through fNova, which
 * changes element names and the grouping of amounts. Amounts travel as integer cents and become
 * text only through fValorDecimal. Text values are escaped by fElemento, but nested documents and
 * names are inserted as they are.
 */
#include "DocumentosRetorno.h"

#include "XmlSeguro.h"

#include <map>

namespace ServicoReinf {

namespace {

// Revenue codes of the withholding on services taken and of the contribution on gross
// revenue, as the 1_03_02 totals name them.
constexpr const char *CrRetencaoPrincipal = "116201";
constexpr const char *CrRetencaoAdicional = "114106";
constexpr const char *CrCprb = "298501";

// Short aliases: `e` always writes the element, while `eOpc` writes it only for an amount above
// zero.
std::string e(const std::string &nome, const std::string &valor) { return fElemento(nome, valor); }

std::string eOpc(const std::string &nome, int64_t valor) { return fElementoValor(nome, valor); }

// Plain string comparison of version texts. "1_03_02" or any higher text of the same shape selects
// the newer layout, while "1_03_00" sorts lower and keeps the older one.
bool fNova(const std::string &versao) { return versao >= "1_03_02"; }

// Builds the status block with one regOcorrs per occurrence. An empty location is written as
// "/Reinf". Location and description pass through fCortarUtf8 with limits of 100 and 255.
std::string fStatus(const std::string &cd, const std::string &desc, const std::vector<TOcorrencia> &ocorrencias)
{
    std::string s = "<ideStatus>" + e("cdRetorno", cd) + e("descRetorno", desc);
    for (const auto &o : ocorrencias)
        s += "<regOcorrs>" + e("tpOcorr", std::to_string(o.tipo)) + e("localErroAviso", o.local.empty() ? "/Reinf" : fCortarUtf8(o.local, 100))
             + e("codResp", o.codigo) + e("dscResp", fCortarUtf8(o.descricao, 255)) + "</regOcorrs>";
    return s + "</ideStatus>";
}

// nrProtEntr is left out when empty, so a refused event has no protocol. The date and time come in
// as a separate argument so the caller can shorten it.
std::string fProcessamento(const TDadosProcessamento &p, const std::string &dataHora)
{
    std::string s = "<infoRecEv>";
    if (!p.nrProtEntr.empty())
        s += e("nrProtEntr", p.nrProtEntr);
    return s + e("dhProcess", dataHora) + e("tpEv", p.tpEv) + e("idEv", p.idEv) + e("hash", p.hash) + "</infoRecEv>";
}

// In the newer layout the principal withholding always gets an infoCRTom, even at zero. The
// additional one gets a second infoCRTom only when its withheld or suspended amount is above zero.
// The older layout writes flat totals and drops each optional one at zero.
std::string fTomados(const std::string &versao, const std::string &cnpj, const TValoresRetencao &v)
{
    std::string s = "<RTom>" + e("cnpjPrestador", cnpj) + e("vlrTotalBaseRet", fValorDecimal(v.base));
    if (fNova(versao)) {
        s += "<infoCRTom>" + e("CRTom", CrRetencaoPrincipal) + e("VlrCRTom", fValorDecimal(v.retPrinc))
             + eOpc("VlrCRTomSusp", v.nRetPrinc) + "</infoCRTom>";
        if (v.retAdic > 0 || v.nRetAdic > 0)
            s += "<infoCRTom>" + e("CRTom", CrRetencaoAdicional) + e("VlrCRTom", fValorDecimal(v.retAdic))
                 + eOpc("VlrCRTomSusp", v.nRetAdic) + "</infoCRTom>";
    } else {
        s += e("vlrTotalRetPrinc", fValorDecimal(v.retPrinc)) + eOpc("vlrTotalRetAdic", v.retAdic)
             + eOpc("vlrTotalNRetPrinc", v.nRetPrinc) + eOpc("vlrTotalNRetAdic", v.nRetAdic);
    }
    return s + "</RTom>";
}

// Both layouts give the same revenue code and computed amount under different element names. The
// suspended amount is omitted when it is zero or less.
std::string fCprb(const std::string &versao, int64_t apurado, int64_t suspenso)
{
    if (fNova(versao))
        return "<RCPRB>" + e("CRCPRB", CrCprb) + e("vlrCRCPRB", fValorDecimal(apurado)) + eOpc("vlrCRCPRBSusp", suspenso)
               + "</RCPRB>";
    return "<RCPRB>" + e("codRec", CrCprb) + e("vlrCPApurTotal", fValorDecimal(apurado)) + eOpc("vlrCPRBSusp", suspenso)
           + "</RCPRB>";
}

// Only `id` is escaped. `nome`, `versao` and `elemento` go into the markup as they are, so they
// must already be valid names.
std::string fAbertura(const std::string &nome, const std::string &versao, const std::string &elemento, const std::string &id)
{
    return "<Reinf xmlns=\"" + fNamespaceRetorno(nome, versao) + "\"><" + elemento + " id=\"" + fEscapar(id) + "\">";
}

// An empty period still writes an empty ideEvento element.
std::string fIdentificacao(const std::string &perApur, const std::string &tpInsc, const std::string &nrInsc)
{
    return "<ideEvento>" + (perApur.empty() ? std::string() : e("perApur", perApur)) + "</ideEvento><ideContri>"
           + e("tpInsc", tpInsc) + e("nrInsc", nrInsc) + "</ideContri>";
}

} // namespace

std::string fElemento(const std::string &nome, const std::string &valor)
{
    return "<" + nome + ">" + fEscapar(valor) + "</" + nome + ">";
}

std::string fElementoValor(const std::string &nome, int64_t centavos)
{
    // Zero and negative amounts give an empty string, so the element disappears. Calling
    // fValorDecimal directly would write "0,00" instead.
    return centavos > 0 ? fElemento(nome, fValorDecimal(centavos)) : std::string();
}

std::string fTextoPrestados(const std::string &tpInsc, const std::string &nrInsc, const TValoresRetencao &v)
{
    return "<RPrest>" + e("tpInscTomador", tpInsc) + e("nrInscTomador", nrInsc) + e("vlrTotalBaseRet", fValorDecimal(v.base))
           + e("vlrTotalRetPrinc", fValorDecimal(v.retPrinc)) + eOpc("vlrTotalRetAdic", v.retAdic)
           + eOpc("vlrTotalNRetPrinc", v.nRetPrinc) + eOpc("vlrTotalNRetAdic", v.nRetAdic) + "</RPrest>";
}

void fSomarValores(TValoresRetencao &a, const TValoresRetencao &b)
{
    a.base += b.base;
    a.retPrinc += b.retPrinc;
    a.retAdic += b.retAdic;
    a.nRetPrinc += b.nRetPrinc;
    a.nRetAdic += b.nRetAdic;
}

TTotaisSomados fSomarTotais(const std::vector<TTotaisEvento> &totais)
{
    TTotaisSomados s;
    // Totals are grouped in std::map, keyed by provider CNPJ and by the (tpInsc, nrInsc) pair of
    // the taker. R-5011 therefore lists them in ascending key order, and events with the same key
    // merge into one entry. CPRB is flagged when any event carries it.
    for (const auto &t : totais) {
        if (t.temTomados)
            fSomarValores(s.tomados[t.cnpjPrestador], t.tomados);
        if (t.temPrestados)
            fSomarValores(s.prestados[{t.tpInscTomador, t.nrInscTomador}], t.prestados);
        if (t.temCprb) {
            s.temCprb = true;
            s.cprbApurado += t.cprbApurado;
            s.cprbSuspenso += t.cprbSuspenso;
        }
    }
    return s;
}

std::string fValorDecimal(int64_t centavos)
{
    // Negative cents are written as zero.
    if (centavos < 0)
        centavos = 0;
    // The cents are padded to two digits. For example, 5 gives c = "5", which becomes "0,05", and
    // 1200 gives "12,00".
    std::string c = std::to_string(centavos % 100);
    return std::to_string(centavos / 100) + "," + (c.size() < 2 ? "0" + c : c);
}

std::string fNamespaceRetorno(const std::string &nome, const std::string &versao)
{
    return "http://www.reinf.esocial.gov.br/schemas/" + nome + "/v" + versao;
}

// The older layout gets only the date part of dhProcess, for example "2018-06-10T10:20:30" becomes
// "2018-06-10". infoTotal and its totals appear only when nrRecArqBase is present.
std::string fTextoR5001(const TDadosR5001 &d)
{
    // The 1_03_00 receipt carries the processing date only.
    const std::string dataHora = fNova(d.versao) ? d.processamento.dhProcess : d.processamento.dhProcess.substr(0, 10);
    std::string s = fAbertura("evtTotal", d.versao, "evtTotal", d.id) + fIdentificacao(d.perApur, d.tpInsc, d.nrInsc)
                    + "<ideRecRetorno>" + fStatus(d.cdRetorno, d.descRetorno, d.ocorrencias) + "</ideRecRetorno>"
                    + fProcessamento(d.processamento, dataHora);
    if (!d.nrRecArqBase.empty()) {
        s += "<infoTotal>" + e("nrRecArqBase", d.nrRecArqBase);
        const TTotaisEvento &t = d.totais;
        if (t.temTomados)
            s += fTomados(d.versao, t.cnpjPrestador, t.tomados);
        if (t.temPrestados)
            s += fTextoPrestados(t.tpInscTomador, t.nrInscTomador, t.prestados);
        if (t.temCprb)
            s += fCprb(d.versao, t.cprbApurado, t.cprbSuspenso);
        s += "</infoTotal>";
    }
    return s + "</evtTotal></Reinf>";
}

std::string fTextoR5011(const TDadosR5011 &d)
{
    const TTotaisSomados somados = fSomarTotais(d.totais);
    // Unlike R-5001, infoTotalContrib is always written. Inside it indExistInfo is written even
    // when empty, and nrRecArqBase is written only when present.
    std::string s = fAbertura("evtTotalContrib", d.versao, "evtTotalContrib", d.id)
                    + fIdentificacao(d.perApur, d.tpInsc, d.nrInsc) + "<ideRecRetorno>"
                    + fStatus(d.cdRetorno, d.descRetorno, d.ocorrencias) + "</ideRecRetorno>"
                    + fProcessamento(d.processamento, d.processamento.dhProcess) + "<infoTotalContrib>";
    if (!d.nrRecArqBase.empty())
        s += e("nrRecArqBase", d.nrRecArqBase);
    s += e("indExistInfo", d.indExistInfo);
    for (const auto &[cnpj, v] : somados.tomados)
        s += fTomados(d.versao, cnpj, v);
    for (const auto &[tomador, v] : somados.prestados)
        s += fTextoPrestados(tomador.first, tomador.second, v);
    if (somados.temCprb)
        s += fCprb(d.versao, somados.cprbApurado, somados.cprbSuspenso);
    return s + "</infoTotalContrib></evtTotalContrib></Reinf>";
}

std::string fTextoRetornoLote(const TDadosRetornoLote &d)
{
    std::string s = fAbertura("retornoLoteEventos", d.versao, "retornoLoteEventos", d.id) + "<ideTransmissor>"
                    + e("IdTransmissor", d.idTransmissor) + "</ideTransmissor><status>" + e("cdStatus", d.cdStatus)
                    + e("descRetorno", d.descRetorno);
    // Unlike fStatus, an empty location is simply omitted here. The whole occurrence block is left
    // out when there are none.
    if (!d.ocorrencias.empty()) {
        s += "<dadosRegistroOcorrenciaLote>";
        for (const auto &o : d.ocorrencias) {
            s += "<ocorrencias>" + e("tipo", std::to_string(o.tipo));
            if (!o.local.empty())
                s += e("localizacaoErroAviso", fCortarUtf8(o.local, 100));
            s += e("codigo", o.codigo) + e("descricao", fCortarUtf8(o.descricao, 255)) + "</ocorrencias>";
        }
        s += "</dadosRegistroOcorrenciaLote>";
    }
    s += "</status>";
    // Each receipt in r5001 is appended as markup, not escaped, inside its evento element. The
    // block appears only when temEventos is set and the list is non-empty.
    if (d.temEventos && !d.eventos.empty()) {
        s += "<retornoEventos>";
        for (const auto &ev : d.eventos)
            s += "<evento id=\"" + fEscapar(ev.id) + "\">" + ev.r5001 + "</evento>";
        s += "</retornoEventos>";
    }
    return s + "</retornoLoteEventos></Reinf>";
}

} // namespace ServicoReinf
