// The rules of the layout that depend on what was received before: the contributor's
// registration (R-1000), open and closed periods (R-2099, R-2098), rectification by
// receipt and exclusion by receipt (R-9000).
#include "ProcessadorReinf.h"

#include "OcorrenciasServico.h"
#include "RetornosAssincronos.h"
#include "XmlSeguro.h"

#include <set>

namespace ServicoReinf {

namespace {

// Kinds an R-9000 may exclude, and kinds that count as movement of a period.
const std::set<std::string> &fExcluiveis()
{
    // The thirteen kinds an R-9000 may exclude. fMovimento narrows them by removing R-1070 and the
    // withholdings kinds.
    static const std::set<std::string> tipos{"R-1070", "R-2010", "R-2020", "R-2030", "R-2040", "R-2050", "R-2060",
                                             "R-2070", "R-3010", "R-4010", "R-4020", "R-4040", "R-4080"};
    return tipos;
}

// Movement of R-2099's period; the withholdings have their own closing.
bool fMovimento(const std::string &tpEv)
{
    // For example, "R-2010" is movement. "R-1070" is not, "R-4010" is not because it belongs to
    // the withholdings series, and "R-2099" is not because it is absent from the set.
    return tpEv != "R-1070" && fExcluiveis().count(tpEv) && !ProcessadorReinf::fSerieRetencoes(tpEv);
}

// The family whose closing holds a kind's period.
std::string fSerie(const std::string &tpEv) { return ProcessadorReinf::fSerieRetencoes(tpEv) ? "4000" : "2000"; }

// Builds an occurrence from a code entry, appending `complemento` (such as the offending receipt
// number) to the code's description.
TOcorrencia fErro(const TCodigoOcorrencia &c, const std::string &local, const std::string &complemento = {})
{
    return {2, local, c.codigo, std::string(c.descricao) + complemento};
}

} // namespace

// R-1000, R-9000, R-2098, R-1070 and R-4099 are decided before the generic period check. Every
// other kind must fall in the contributor's validity and in an open period of its series.
ProcessadorReinf::TDecisao ProcessadorReinf::fAplicarRegras(const TEvento &ev, EstadoReinf &estado)
{
    if (ev.tpEv == "R-1000")
        return fContribuinte(ev, estado);
    if (ev.tpEv == "R-9000")
        return fExcluir(ev, estado);
    if (ev.tpEv == "R-2098")
        return fReabrir(ev, estado);
    if (ev.tpEv == "R-1070") {
        if (!estado.contribuintes.count(EstadoReinf::fChave(ev.tpInsc, ev.nrInsc)))
            return {{fErro(Ocorrencia::SemContribuinte, "/Reinf/evtTabProcesso/ideContri")}};
        return {};
    }
    if (ev.tpEv == "R-4099")
        return fFechamentoRetencoes(ev, estado);
    TDecisao d = fPeriodico(ev, estado, true);
    if (!d.ocorrencias.empty())
        return d;
    // An R-2099 reaches here only if its 2000 period is still open, so a second closing of the
    // same period is refused with PeriodoFechado.
    if (ev.tpEv == "R-2099") {
        d.emProcessamento = true;
        return d;
    }
    // The rectification is checked only after the period check passes, so a rectification into a
    // closed period fails on the period and leaves the original receipt untouched.
    if (fTexto(fFilho(fFilho(ev.elemento, "ideEvento"), "indRetif")) == "2")
        return fRetificar(ev, estado);
    return d;
}

// Only the first element child of infoContri decides the operation. Any name other than inclusao
// or exclusao is handled as an alteration, which needs an existing registration.
ProcessadorReinf::TDecisao ProcessadorReinf::fContribuinte(const TEvento &ev, EstadoReinf &estado)
{
    const std::string chave = EstadoReinf::fChave(ev.tpInsc, ev.nrInsc);
    const bool existe = estado.contribuintes.count(chave) > 0;
    const std::vector<xmlNode *> operacoes = fElementosFilhos(fFilho(ev.elemento, "infoContri"));
    const xmlNode *operacao = operacoes.empty() ? nullptr : operacoes.front();
    const std::string nome = fNomeLocal(operacao);
    const std::string local = "/Reinf/evtInfoContri/infoContri/" + nome;
    const xmlNode *periodo = fFilho(operacao, "idePeriodo");
    if (nome == "inclusao") {
        if (existe)
            return {{fErro(Ocorrencia::ContribuinteExiste, local)}};
        // The key is tpInsc plus nrInsc, so a second inclusion for the same key is refused above
        // rather than overwriting the first.
        estado.contribuintes[chave] = {ev.tpInsc, ev.nrInsc, fTexto(fFilho(periodo, "iniValid")),
                                       fTexto(fFilho(periodo, "fimValid"))};
        return {};
    }
    if (!existe)
        return {{fErro(Ocorrencia::SemContribuinte, local)}};
    if (nome == "exclusao") {
        // Only the registration is removed; receipts already stored for this contributor stay in
        // estado.recibos.
        estado.contribuintes.erase(chave);
        return {};
    }
    const xmlNode *nova = fFilho(operacao, "novaValidade");
    // The new validity is read from novaValidade when present, otherwise from idePeriodo.
    const xmlNode *validade = nova ? nova : periodo;
    estado.contribuintes[chave].iniValid = fTexto(fFilho(validade, "iniValid"));
    estado.contribuintes[chave].fimValid = fTexto(fFilho(validade, "fimValid"));
    return {};
}

// Periods are compared as text, which orders correctly for equal formats. For example, with
// iniValid "2018-01" and an empty fimValid (no end), perApur "2017-12" is refused and "2030-01" is
// accepted.
ProcessadorReinf::TDecisao ProcessadorReinf::fPeriodico(const TEvento &ev, EstadoReinf &estado, bool exigeAberto)
{
    const std::string local = "/Reinf/" + fNomeLocal(ev.elemento) + "/ideEvento/perApur";
    const auto c = estado.contribuintes.find(EstadoReinf::fChave(ev.tpInsc, ev.nrInsc));
    if (c == estado.contribuintes.end() || ev.perApur < c->second.iniValid
        || (!c->second.fimValid.empty() && ev.perApur > c->second.fimValid))
        return {{fErro(Ocorrencia::SemContribuinte, "/Reinf/" + fNomeLocal(ev.elemento) + "/ideContri")}};
    // fSerie picks the closing that governs the kind, so an R-4010 is blocked only by a 4000
    // closing and an R-2010 only by a 2000 closing.
    if (exigeAberto && estado.fFechamentoVigente(ev.tpInsc, ev.nrInsc, ev.perApur, fSerie(ev.tpEv)))
        return {{fErro(Ocorrencia::PeriodoFechado, local)}};
    return {};
}

ProcessadorReinf::TDecisao ProcessadorReinf::fFechamentoRetencoes(const TEvento &ev, EstadoReinf &estado)
{
    // The open requirement is skipped because a reopening needs the period to be closed. Open and
    // closed are decided below by fechRet.
    TDecisao d = fPeriodico(ev, estado, false);
    if (!d.ocorrencias.empty())
        return d;
    const std::string local = "/Reinf/evtFech/infoFech/fechRet";
    bool algum = false;
    // Only non-excluded withholdings receipts of the same contributor and period count, and R-4099
    // receipts themselves are left out.
    for (const TRecibo &r : estado.recibos)
        algum = algum
                || (!r.excluido && r.tpInsc == ev.tpInsc && r.nrInsc == ev.nrInsc && r.perApur == ev.perApur
                    && fSerieRetencoes(r.tpEv) && r.tpEv != "R-4099");
    if (!algum)
        return {{fErro(Ocorrencia::SemEventosRetencao, local)}};
    TFechamento *f = estado.fFechamentoVigente(ev.tpInsc, ev.nrInsc, ev.perApur, "4000");
    // Any fechRet other than "1" is treated as a closing.
    if (fTextoDe(ev.elemento, "fechRet") == "1") {
        if (!f)
            return {{fErro(Ocorrencia::PeriodoAberto, local)}};
        // A reopening flags the current closing rather than removing it, so its record and signed
        // R-9015 stay in estado.fechamentos.
        f->reaberto = true;
        return {};
    }
    if (f)
        return {{fErro(Ocorrencia::PeriodoFechado, local)}};
    return {};
}

ProcessadorReinf::TDecisao ProcessadorReinf::fRetificar(const TEvento &ev, EstadoReinf &estado)
{
    const std::string nrRecibo = fTexto(fFilho(fFilho(ev.elemento, "ideEvento"), "nrRecibo"));
    TRecibo *r = estado.fRecibo(nrRecibo);
    // The receipt must belong to the same contributor and kind and be neither excluded nor already
    // substituted, so each receipt can be rectified once.
    if (!r || r->tpInsc != ev.tpInsc || r->nrInsc != ev.nrInsc || r->tpEv != ev.tpEv || r->excluido || r->substituido)
        return {{fErro(Ocorrencia::ReciboInexistente, "/Reinf/" + fNomeLocal(ev.elemento) + "/ideEvento/nrRecibo", nrRecibo)}};
    // The substituted receipt drops out of the totals built by fFechar and fFecharRetencoes.
    r->substituido = true;
    return {};
}

ProcessadorReinf::TDecisao ProcessadorReinf::fExcluir(const TEvento &ev, EstadoReinf &estado)
{
    const xmlNode *info = fFilho(ev.elemento, "infoExclusao");
    const std::string tpEvento = fTexto(fFilho(info, "tpEvento"));
    const std::string nrRecibo = fTexto(fFilho(info, "nrRecEvt"));
    const std::string perApur = fTexto(fFilho(info, "perApur"));
    if (!estado.contribuintes.count(EstadoReinf::fChave(ev.tpInsc, ev.nrInsc)))
        return {{fErro(Ocorrencia::SemContribuinte, "/Reinf/evtExclusao/ideContri")}};
    if (!fExcluiveis().count(tpEvento))
        return {{fErro(Ocorrencia::TipoDesconhecido, "/Reinf/evtExclusao/infoExclusao/tpEvento", tpEvento)}};
    TRecibo *r = estado.fRecibo(nrRecibo);
    // When the referenced receipt has no period, the perApur match and the closed-period check are
    // both skipped.
    if (!r || r->tpInsc != ev.tpInsc || r->nrInsc != ev.nrInsc || r->tpEv != tpEvento || r->excluido || r->substituido
        || (!r->perApur.empty() && r->perApur != perApur))
        return {{fErro(Ocorrencia::ReciboInexistente, "/Reinf/evtExclusao/infoExclusao/nrRecEvt", nrRecibo)}};
    // The period tested is the receipt's own, closed within the series of the excluded kind.
    if (!r->perApur.empty() && estado.fFechamentoVigente(ev.tpInsc, ev.nrInsc, r->perApur, fSerie(r->tpEv)))
        return {{fErro(Ocorrencia::PeriodoFechado, "/Reinf/evtExclusao/infoExclusao/perApur")}};
    r->excluido = true;
    return {};
}

ProcessadorReinf::TDecisao ProcessadorReinf::fReabrir(const TEvento &ev, EstadoReinf &estado)
{
    TDecisao d = fPeriodico(ev, estado, false);
    if (!d.ocorrencias.empty())
        return d;
    // This call passes no series, unlike the other fFechamentoVigente calls here.
    TFechamento *f = estado.fFechamentoVigente(ev.tpInsc, ev.nrInsc, ev.perApur);
    if (!f)
        return {{fErro(Ocorrencia::PeriodoAberto, "/Reinf/evtReabreEvPer/ideEvento/perApur")}};
    // As with R-4099, the closing is only flagged and keeps its stored totals.
    f->reaberto = true;
    return {};
}

void ProcessadorReinf::fFechar(const TEvento &ev, EstadoReinf &estado, const TRecibo &recibo, const std::string &protocolo,
                               const TContextoAssincrono *assincrono)
{
    TDadosR5011 d;
    d.versao = ev.versao;
    d.id = fNovoId(estado);
    d.perApur = ev.perApur;
    d.tpInsc = ev.tpInsc;
    d.nrInsc = ev.nrInsc;
    d.cdRetorno = RetornoEvento::Sucesso;
    d.descRetorno = RetornoEvento::SucessoTexto;
    d.processamento = {protocolo, fAgora(), ev.tpEv, ev.id, ev.hash};
    d.nrRecArqBase = recibo.nrRecibo;
    bool movimento = false, valores = false;
    // Only live movement receipts of the same contributor and period count. Excluded and
    // substituted ones are skipped, so a rectified event contributes only through its
    // rectification.
    for (const TRecibo &r : estado.recibos) {
        if (r.excluido || r.substituido || r.tpInsc != ev.tpInsc || r.nrInsc != ev.nrInsc || r.perApur != ev.perApur
            || !fMovimento(r.tpEv))
            continue;
        movimento = true;
        if (r.totais.temTomados || r.totais.temPrestados || r.totais.temCprb) {
            valores = true;
            d.totais.push_back(r.totais);
        }
    }
    // For example, two R-2010 with no tomados, prestados or CPRB totals give "2". One with tomados
    // totals gives "1". No movement at all gives "3".
    d.indExistInfo = valores ? "1" : movimento ? "2" : "3";
    std::string totais;
    if (assincrono) {
        // Layout 2.1.2: the totals come with the closing's own answer (R-9011), and the
        // DCTFWeb it feeds is named after the period.
        d.processamento.idEv = ev.id;
        std::string sequencia = std::to_string(estado.fProximo());
        // The counter is left-padded to eight digits, so 42 becomes "00000042". Longer values are
        // kept whole.
        sequencia.insert(0, sequencia.size() < 8 ? 8 - sequencia.size() : 0, '0');
        // perApur "2018-05" gives "2018" + "05" + "00000042" = "20180500000042". A perApur shorter
        // than seven characters takes its two month characters from the start instead.
        const std::string dctf = ev.perApur.substr(0, 4) + ev.perApur.substr(ev.perApur.size() >= 7 ? 5 : 0, 2) + sequencia;
        totais = fAssinar(fTextoR9011(d, assincrono->dhRecepcao, fCortarUtf8(dctf, 19)));
    } else {
        totais = fAssinar(fTextoR5011(d));
    }
    // The closing is stored in series "2000", not reopened, with its protocol, receipt and signed
    // totals document.
    estado.fechamentos.push_back({ev.tpInsc, ev.nrInsc, ev.perApur, protocolo, recibo.nrRecibo, false, totais, "2000"});
}

std::string ProcessadorReinf::fFecharRetencoes(const TEvento &ev, EstadoReinf &estado, const TRecibo &recibo,
                                               const TContextoAssincrono &assincrono)
{
    const std::string fechRet = fTextoDe(ev.elemento, "fechRet") == "1" ? "1" : "0";
    TDadosR5011 d;
    d.versao = ev.versao;
    d.id = fNovoId(estado);
    d.perApur = ev.perApur;
    d.tpInsc = ev.tpInsc;
    d.nrInsc = ev.nrInsc;
    d.cdRetorno = RetornoEvento::Sucesso;
    d.descRetorno = RetornoEvento::SucessoTexto;
    d.processamento = {assincrono.protocolo, fAgora(), ev.tpEv, ev.id, ev.hash};
    d.nrRecArqBase = recibo.nrRecibo;
    bool valores = false;
    // Any receipt of the period that carries withholdings totals is included, whatever its kind.
    // It is not filtered by fMovimento.
    for (const TRecibo &r : estado.recibos) {
        if (r.excluido || r.substituido || r.tpInsc != ev.tpInsc || r.nrInsc != ev.nrInsc || r.perApur != ev.perApur
            || !r.totais.temRetencoes)
            continue;
        valores = valores || !r.totais.retencoes.empty();
        d.totais.push_back(r.totais);
    }
    // "1" needs at least one non-empty retencoes list; otherwise "2". No "3" is produced here.
    d.indExistInfo = valores ? "1" : "2";
    // The DCTFWeb name is built exactly as in fFechar's asynchronous branch.
    std::string sequencia = std::to_string(estado.fProximo());
    sequencia.insert(0, sequencia.size() < 8 ? 8 - sequencia.size() : 0, '0');
    const std::string dctf = ev.perApur.substr(0, 4) + ev.perApur.substr(ev.perApur.size() >= 7 ? 5 : 0, 2) + sequencia;
    const std::string r9015 = fAssinar(fTextoR9015(d, assincrono.dhRecepcao, fCortarUtf8(dctf, 19), fechRet));
    // Only a closing is remembered, in series "4000". A reopening returns its R-9015 but stores
    // nothing, because fFechamentoRetencoes already flagged the closing.
    if (fechRet == "0") {
        estado.fechamentos.push_back(
            {ev.tpInsc, ev.nrInsc, ev.perApur, assincrono.protocolo, recibo.nrRecibo, false, r9015, "4000"});
    }
    return r9015;
}

} // namespace ServicoReinf
