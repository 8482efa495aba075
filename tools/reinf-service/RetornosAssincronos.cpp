/*
 * Builds, by string concatenation, the XML text of the event answers (R-9001, R-9011, R-9005,
 * R-9015), of the asynchronous batch answer and of the receipt query answers. Anonymous helpers
 * write the shared blocks: the opening with namespace and id, the contributor, the status with its
 * occurrences, and infoRecEv. The public functions chain these blocks in schema order and close
 * every element they open. Free text is cut with fCortarUtf8, and empty required texts get
 * placeholders, so the output fits its length limits whatever the input held. Totals blocks are
 * added only when cdRetorno is "0".
 */
#include "RetornosAssincronos.h"

#include "XmlSeguro.h"

#include <map>
#include <regex>

namespace ServicoReinf {

namespace {

// Revenue codes written as CRTom and CRCPRB: fTomados always writes the principal code and writes
// the additional one only when it carries a value.
constexpr const char *CrRetencaoPrincipal = "116201";
constexpr const char *CrRetencaoAdicional = "114106";
constexpr const char *CrCprb = "299101";

// Short forms used throughout: e forwards to fElemento for text and eOpc forwards to
// fElementoValor for an integer.
std::string e(const std::string &nome, const std::string &valor) { return fElemento(nome, valor); }

std::string eOpc(const std::string &nome, int64_t valor) { return fElementoValor(nome, valor); }

// Fields of the answer that must fit their schema whatever the event sent.
std::string fTexto(const std::string &texto, size_t maximo, const char *vazio = "-")
{
    // Cuts to `maximo` first and only then tests for empty, so text that is empty before the cut
    // gets the placeholder: an empty code becomes "-" and an empty hash "---".
    const std::string t = fCortarUtf8(texto, maximo);
    return t.empty() ? std::string(vazio) : t;
}

std::string fTipoEvento(const std::string &tpEv)
{
    // regex_match must cover the whole string, so "R-1000" passes while "r-1000" or "R-10001"
    // become "R-0000"; the static regex is built once, on first call.
    static const std::regex formato("R-[0-9]{4}");
    return std::regex_match(tpEv, formato) ? tpEv : std::string("R-0000");
}

std::string fStatus(const std::string &cd, const std::string &desc, const std::vector<TOcorrencia> &ocorrencias)
{
    // The occurrence type is remapped: tipo 2 is written as tpOcorr 1, and any other tipo as 2.
    std::string s = "<ideStatus>" + e("cdRetorno", cd) + e("descRetorno", fTexto(desc, 1000));
    for (const auto &o : ocorrencias)
        s += "<regOcorrs>" + e("tpOcorr", std::to_string(o.tipo == 2 ? 1 : 2)) + e("localErroAviso", fCortarUtf8(o.local, 200))
             + e("codResp", fTexto(o.codigo, 6)) + e("dscResp", fTexto(o.descricao, 999)) + "</regOcorrs>";
    return s + "</ideStatus>";
}

std::string fTomados(const std::string &cnpj, const TValoresRetencao &v)
{
    // The principal infoCRTom is always written, even with zero values.
    std::string s = "<RTom>" + e("cnpjPrestador", cnpj) + e("vlrTotalBaseRet", fValorDecimal(v.base)) + "<infoCRTom>"
                    + e("CRTom", CrRetencaoPrincipal) + e("vlrCRTom", fValorDecimal(v.retPrinc))
                    + eOpc("vlrCRTomSusp", v.nRetPrinc) + "</infoCRTom>";
    // The additional-code block is skipped only when both retAdic and nRetAdic are zero or below.
    if (v.retAdic > 0 || v.nRetAdic > 0)
        s += "<infoCRTom>" + e("CRTom", CrRetencaoAdicional) + e("vlrCRTom", fValorDecimal(v.retAdic))
             + eOpc("vlrCRTomSusp", v.nRetAdic) + "</infoCRTom>";
    return s + "</RTom>";
}

std::string fCprb(int64_t apurado, int64_t suspenso)
{
    return "<RCPRB>" + e("CRCPRB", CrCprb) + e("vlrCRCPRB", fValorDecimal(apurado)) + eOpc("vlrCRCPRBSusp", suspenso)
           + "</RCPRB>";
}

std::string fAbertura(const std::string &nome, const std::string &elemento, const std::string &id)
{
    // Opens the Reinf root with the answer namespace of `nome` at Versao2 and the event element
    // with its escaped id; the caller must close both.
    return "<Reinf xmlns=\"" + fNamespaceRetorno(nome, Versao2) + "\"><" + elemento + " id=\"" + fEscapar(id) + "\">";
}

std::string fContri(const std::string &tpInsc, const std::string &nrInsc)
{
    return "<ideContri>" + e("tpInsc", tpInsc) + e("nrInsc", nrInsc) + "</ideContri>";
}

std::string fInfoRecEv(const std::string &nrRecArqBase, const TDadosProcessamento &p, const std::string &dhRecepcao,
                       bool protocoloAntes)
{
    // Protocol and receipt are each left out when empty; `protocoloAntes` picks their order:
    // R-9001 passes false (receipt first) and R-9011 passes true.
    std::string protocolo = p.nrProtEntr.empty() ? std::string() : e("nrProtEntr", fCortarUtf8(p.nrProtEntr, 49));
    std::string recibo = nrRecArqBase.empty() ? std::string() : e("nrRecArqBase", fCortarUtf8(nrRecArqBase, 52));
    return "<infoRecEv>" + (protocoloAntes ? protocolo + recibo : recibo + protocolo) + e("dhRecepcao", dhRecepcao)
           + e("dhProcess", p.dhProcess) + e("tpEv", fTipoEvento(p.tpEv)) + e("idEv", fTexto(p.idEv, 36))
           + e("hash", fTexto(p.hash, 60, "---")) + "</infoRecEv>";
}

} // namespace

std::string fTextoR9001(const TDadosR5001 &d, const std::string &dhRecepcao)
{
    std::string s = fAbertura("evtTotal", "evtTotal", d.id) + "<ideEvento>" + e("perApur", d.perApur) + "</ideEvento>"
                    + fContri(d.tpInsc, d.nrInsc) + "<ideRecRetorno>" + fStatus(d.cdRetorno, d.descRetorno, d.ocorrencias)
                    + "</ideRecRetorno>" + fInfoRecEv(d.nrRecArqBase, d.processamento, dhRecepcao, false);
    const TTotaisEvento &t = d.totais;
    // Totals need an accepted event, at least one kind of total and an establishment number; a
    // missing tpInscEstab is written as "1".
    if (d.cdRetorno == "0" && (t.temTomados || t.temPrestados || t.temCprb) && !t.nrInscEstab.empty()) {
        s += "<infoTotal><ideEstab>" + e("tpInsc", t.tpInscEstab.empty() ? std::string("1") : t.tpInscEstab)
             + e("nrInsc", t.nrInscEstab);
        if (t.temTomados)
            s += fTomados(t.cnpjPrestador, t.tomados);
        if (t.temPrestados)
            s += fTextoPrestados(t.tpInscTomador, t.nrInscTomador, t.prestados);
        if (t.temCprb)
            s += fCprb(t.cprbApurado, t.cprbSuspenso);
        s += "</ideEstab></infoTotal>";
    }
    return s + "</evtTotal></Reinf>";
}

std::string fTextoR9011(const TDadosR5011 &d, const std::string &dhRecepcao, const std::string &identEscritDCTF)
{
    // The period's per-event totals are summed here; the loops below write one RTom per entry of
    // somados.tomados and one prestados block per entry of somados.prestados.
    const TTotaisSomados somados = fSomarTotais(d.totais);
    TDadosProcessamento p = d.processamento;
    // R-9011 always writes nrProtEntr: an empty protocol becomes "-" on this copy, leaving `d`
    // untouched.
    if (p.nrProtEntr.empty())
        p.nrProtEntr = "-";
    std::string s = fAbertura("evtTotalContrib", "evtTotalContrib", d.id) + "<ideEvento>" + e("perApur", d.perApur)
                    + "</ideEvento>" + fContri(d.tpInsc, d.nrInsc) + "<ideRecRetorno>"
                    + fStatus(d.cdRetorno, d.descRetorno, d.ocorrencias) + "</ideRecRetorno>"
                    + fInfoRecEv(d.nrRecArqBase, p, dhRecepcao, true);
    // A refused closing ends right after infoRecEv, with no totals.
    if (d.cdRetorno != "0")
        return s + "</evtTotalContrib></Reinf>";
    // Unlike R-9001, an accepted closing always writes infoTotalContrib, even when every sum is
    // empty.
    s += "<infoTotalContrib>" + e("indExistInfo", d.indExistInfo) + e("identEscritDCTF", identEscritDCTF);
    for (const auto &[cnpj, v] : somados.tomados)
        s += fTomados(cnpj, v);
    for (const auto &[tomador, v] : somados.prestados)
        s += fTextoPrestados(tomador.first, tomador.second, v);
    if (somados.temCprb)
        s += fCprb(somados.cprbApurado, somados.cprbSuspenso);
    return s + "</infoTotalContrib></evtTotalContrib></Reinf>";
}

namespace {

// The protocol, the receipt's place and the rest of infoRecEv as R-9005 and R-9015 write
// them: the receipt first (empty when refused) and the batch's protocol as nrProtLote.
std::string fInfoRecEvRetencao(const std::string &nrRecArqBase, const TDadosProcessamento &p,
                               const std::string &dhRecepcao, const std::string &fechRet)
{
    // fechRet is written only when given: R-9005 passes an empty string and R-9015 always passes
    // "0" or "1".
    return "<infoRecEv>" + e("nrRecArqBase", fCortarUtf8(nrRecArqBase, 52))
           + (p.nrProtEntr.empty() ? std::string() : e("nrProtLote", fCortarUtf8(p.nrProtEntr, 30)))
           + e("dhRecepcao", dhRecepcao) + e("dhProcess", p.dhProcess) + e("tpEv", fTipoEvento(p.tpEv))
           + e("idEv", fTexto(p.idEv, 36)) + e("hash", fTexto(p.hash, 60, "---"))
           + (fechRet.empty() ? std::string() : e("fechRet", fechRet)) + "</infoRecEv>";
}

std::string fInscricaoRetorno(const std::string &n)
{
    // The whole string must be 8, 11 or 14 digits; anything else, such as a number with
    // punctuation, yields an empty string.
    static const std::regex formato("[0-9]{8}|[0-9]{11}|[0-9]{14}");
    return std::regex_match(n, formato) ? n : std::string();
}

} // namespace

std::string fTextoR9005(const TDadosR5001 &d, const std::string &dhRecepcao)
{
    TDadosProcessamento p = d.processamento;
    std::string s = fAbertura("evtRet", "evtRet", d.id) + "<ideEvento>" + e("perApur", d.perApur) + "</ideEvento>"
                    + fContri(d.tpInsc, d.nrInsc) + "<ideRecRetorno>" + fStatus(d.cdRetorno, d.descRetorno, d.ocorrencias)
                    + "</ideRecRetorno>" + fInfoRecEvRetencao(d.nrRecArqBase, p, dhRecepcao, {});
    const TTotaisEvento &t = d.totais;
    // An invalid establishment number becomes empty, so the totals block below is skipped instead
    // of writing a malformed nrInsc.
    const std::string estab = fInscricaoRetorno(t.nrInscEstab);
    if (d.cdRetorno == "0" && t.temRetencoes && !estab.empty()) {
        // Only "2" is kept; any other tpInscEstab, empty included, is written as "1".
        s += "<infoTotal><ideEstab>" + e("tpInsc", t.tpInscEstab == "2" ? std::string("2") : std::string("1"))
             + e("nrInsc", estab);
        // An 8-digit number passes fInscricaoRetorno but is dropped here; only 11 or 14 digits
        // become nrInscBenef.
        if (const std::string benef = fInscricaoRetorno(t.nrInscBenef); benef.size() == 11 || benef.size() == 14)
            s += e("nrInscBenef", benef);
        // One totApurMen per withholding, in the order of t.retencoes; the informed and the
        // calculated value are both r.valor.
        for (const TTotalRetencaoFonte &r : t.retencoes)
            s += "<totApurMen>" + e("CRMen", r.cr) + e("vlrBaseCRMen", fValorDecimal(r.base)) + e("natRend", r.natRend)
                 + "<totApurTribMen>" + e("vlrCRMenInf", fValorDecimal(r.valor)) + e("vlrCRMenCalc", fValorDecimal(r.valor))
                 + "</totApurTribMen></totApurMen>";
        s += "</ideEstab></infoTotal>";
    }
    return s + "</evtRet></Reinf>";
}

std::string fTextoR9015(const TDadosR5011 &d, const std::string &dhRecepcao, const std::string &identEscritDCTF,
                        const std::string &fechRet)
{
    // Any fechRet other than "1" is written as "0".
    std::string s = fAbertura("evtRetCons", "evtRetCons", d.id) + "<ideEvento>" + e("perApur", d.perApur)
                    + "</ideEvento>" + fContri(d.tpInsc, d.nrInsc) + "<ideRecRetorno>"
                    + fStatus(d.cdRetorno, d.descRetorno, d.ocorrencias) + "</ideRecRetorno>"
                    + fInfoRecEvRetencao(d.nrRecArqBase, d.processamento, dhRecepcao, fechRet == "1" ? "1" : "0");
    // A reopening has nothing to total; a closing sums the period's events by code and
    // nature (infoCR_CNR) and by code alone (what goes on to the DCTFWeb).
    if (d.cdRetorno != "0" || fechRet == "1")
        return s + "</evtRetCons></Reinf>";
    // Sorted maps merge duplicates and order the output by code, then nature. For example, (A, N1,
    // 100), (A, N2, 50) and (A, N1, 30) give porNatureza {A,N1}=130 and {A,N2}=50, and porCodigo
    // A=180.
    std::map<std::pair<std::string, std::string>, int64_t> porNatureza;
    std::map<std::string, int64_t> porCodigo;
    for (const TTotaisEvento &t : d.totais)
        for (const TTotalRetencaoFonte &r : t.retencoes) {
            porNatureza[{r.cr, r.natRend}] += r.valor;
            porCodigo[r.cr] += r.valor;
        }
    // infoCR_CNR is always written on an accepted closing, even when no event had withholdings.
    s += "<infoCR_CNR>" + e("indExistInfo", d.indExistInfo) + e("identEscritDCTF", identEscritDCTF);
    for (const auto &[chave, valor] : porNatureza)
        s += "<totApurMen>" + e("CRMen", chave.first) + e("vlrCRMenInf", fValorDecimal(valor))
             + e("vlrCRMenCalc", fValorDecimal(valor)) + e("vlrCRMenDCTF", fValorDecimal(valor)) + e("natRend", chave.second)
             + "</totApurMen>";
    s += "</infoCR_CNR>";
    // infoTotalCR is left out when no withholding was summed.
    if (!porCodigo.empty()) {
        s += "<infoTotalCR>";
        for (const auto &[cr, valor] : porCodigo)
            s += "<totApurMen>" + e("CRMen", cr) + e("vlrCRMenDCTF", fValorDecimal(valor)) + "</totApurMen>";
        s += "</infoTotalCR>";
    }
    return s + "</evtRetCons></Reinf>";
}

std::string fTextoRetornoAssincrono(const TDadosRetornoAssincrono &d)
{
    // cdResposta is written as its decimal text and descResposta is cut to 2048 bytes.
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf xmlns=\"" + std::string(NsRetornoLoteAssincrono)
                    + "\"><retornoLoteEventosAssincrono><ideContribuinte>" + e("tpInsc", d.tpInsc) + e("nrInsc", d.nrInsc)
                    + "</ideContribuinte><status>" + e("cdResposta", std::to_string(d.cdResposta))
                    + e("descResposta", fCortarUtf8(d.descResposta, 2048));
    // The ocorrencias block appears only when there is at least one occurrence; tipo maps as in
    // fStatus, and localizacao is left out when empty.
    if (!d.ocorrencias.empty()) {
        s += "<ocorrencias>";
        for (const auto &o : d.ocorrencias)
            s += "<ocorrencia>" + e("codigo", o.codigo) + e("descricao", fCortarUtf8(o.descricao, 2048))
                 + e("tipo", std::to_string(o.tipo == 2 ? 1 : 2))
                 + (o.local.empty() ? std::string() : e("localizacao", fCortarUtf8(o.local, 2048))) + "</ocorrencia>";
        s += "</ocorrencias>";
    }
    s += "</status>";
    // An empty dhRecepcao leaves out the whole reception block, protocol included.
    if (!d.dhRecepcao.empty())
        s += "<dadosRecepcaoLote>" + e("dhRecepcao", d.dhRecepcao) + e("versaoAplicativoRecepcao", "corvex-reinf-servico")
             + e("protocoloEnvio", d.protocolo) + "</dadosRecepcaoLote>";
    // Each event's retorno is inserted as is, unescaped, inside retornoEvento, while its Id is
    // escaped as an attribute; evtDupl appears only for duplicates.
    if (d.processado) {
        s += "<dadosProcessamentoLote>" + e("versaoAplicativoProcessamentoLote", "corvex-reinf-servico")
             + "</dadosProcessamentoLote>";
        if (!d.eventos.empty()) {
            s += "<retornoEventos>";
            for (const auto &ev : d.eventos)
                s += "<evento Id=\"" + fEscapar(ev.id) + "\"" + (ev.duplicado ? " evtDupl=\"true\"" : "") + "><retornoEvento>"
                     + ev.retorno + "</retornoEvento></evento>";
            s += "</retornoEventos>";
        }
    }
    return s + "</retornoLoteEventosAssincrono></Reinf>";
}

std::string fTextoRecibosChave(const std::vector<TReciboConsultado> &recibos)
{
    // An empty list gives cdRetorno "0", and any event found gives "1" with one evento per
    // receipt.
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf xmlns=\"" + std::string(NsRetornoRecibos)
                    + "\"><ideStatus>" + e("cdRetorno", recibos.empty() ? "0" : "1")
                    + e("descRetorno", recibos.empty() ? "Nenhum evento encontrado." : "Um ou mais eventos encontrados.")
                    + "</ideStatus>";
    if (!recibos.empty()) {
        s += "<retornoEventos>";
        // aplicacaoRecepcao: the published schema knows 1 and 2 only, so the batch service
        // answers 1 (web service), like the synchronous one.
        for (const auto &r : recibos)
            s += "<evento id=\"" + fEscapar(r.id) + "\">" + e("dtHoraRecebimento", r.dtHoraRecebimento)
                 + e("nrRecibo", r.nrRecibo) + e("situacaoEvento", r.situacao) + e("aplicacaoRecepcao", "1") + "</evento>";
        s += "</retornoEventos>";
    }
    return s + "</Reinf>";
}

std::string fTextoRecibosErro(const TOcorrencia &o)
{
    // Always cdRetorno "3" with a single error occurrence (tpOcorr "1"), cut and defaulted as in
    // fStatus.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf xmlns=\"" + std::string(NsRetornoRecibos) + "\"><ideStatus>"
           + e("cdRetorno", "3") + e("descRetorno", "Consulta com ocorrências.") + "<regOcorrs>" + e("tpOcorr", "1")
           + e("localErroAviso", fCortarUtf8(o.local, 200)) + e("codResp", fTexto(o.codigo, 6))
           + e("dscResp", fTexto(o.descricao, 999)) + "</regOcorrs></ideStatus></Reinf>";
}

} // namespace ServicoReinf
