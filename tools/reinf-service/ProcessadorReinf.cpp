/*
 * Checks and answers the events the local service receives: a synchronous batch goes through
 * fProcessarLote, and single events of the asynchronous flow through fProcessarEventoAssincrono.
 * fConsultar answers queries for a closing's totals. Each event passes through fProcessarEvento,
 * which refuses at the first failed check: shape, kind, schema, version, Id, signature, layout
 * rules, repeated Id, then the history rules of fAplicarRegras. When all pass, it records a
 * TRecibo in the shared EstadoReinf and answers with a receipt. Identifiers, protocols and receipt
 * numbers all draw on the state's one sequence counter, so each one built advances it. Answers
 * built here are parsed back and signed before they are returned.
 */
#include "ProcessadorReinf.h"

#include "AssinaturaXml.h"
#include "CatalogoSchemas.h"
#include "OcorrenciasServico.h"
#include "RetornosAssincronos.h"
#include "TotaisEvento.h"
#include "XmlSeguro.h"

#include "reinf/regras/ValidadorRegras.h"

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <set>
#include <stdexcept>

namespace ServicoReinf {

namespace {

// Event element → event kind.
const std::map<std::string, std::string> &fTiposEvento()
{
    // Maps the local name of the event's element to its kind. A name missing here is refused with
    // TipoDesconhecido.
    static const std::map<std::string, std::string> tabela{
        {"evtInfoContri", "R-1000"},   {"evtTabProcesso", "R-1070"},   {"evtServTom", "R-2010"},
        {"evtServPrest", "R-2020"},    {"evtAssocDespRec", "R-2030"},  {"evtAssocDespRep", "R-2040"},
        {"evtComProd", "R-2050"},      {"evtCPRB", "R-2060"},          {"evtPgtosDivs", "R-2070"},
        {"evtReabreEvPer", "R-2098"},  {"evtFechaEvPer", "R-2099"},    {"evtEspDesportivo", "R-3010"},
        {"evtExclusao", "R-9000"},     {"evtRetPF", "R-4010"},         {"evtRetPJ", "R-4020"},
        {"evtBenefNId", "R-4040"},     {"evtRetRec", "R-4080"},        {"evtFech", "R-4099"},
    };
    return tabela;
}

// Every occurrence built here carries 2 in its first field. The code's fixed text is followed
// directly by the complement.
TOcorrencia fOcorrencia(const TCodigoOcorrencia &c, const std::string &complemento = {}, const std::string &local = {})
{
    return {2, local, c.codigo, std::string(c.descricao) + complemento};
}

// The layout's field rules, the same the client checks before signing, on an event of a
// kind they know; one occurrence per failure, at the failing field.
std::vector<TOcorrencia> fRegrasDoLeiaute(xmlDoc *doc, const std::string &elemento)
{
    std::vector<TOcorrencia> r;
    // Kinds the validator does not know pass with no occurrence.
    if (!ValidadorRegras::fEventoConhecido(QString::fromStdString(elemento)))
        return r;
    // The validator reads the whole serialized document, the same one whose signature was checked,
    // not just the event element.
    const ValidadorRegras::rLeitura leitura = ValidadorRegras::fValidar(QByteArray::fromStdString(fSerializar(doc)));
    // An error reading the document gives a single occurrence at /Reinf instead of per-field
    // failures.
    if (!leitura.Erro.isEmpty()) {
        r.push_back(fOcorrencia(Ocorrencia::RegraLeiaute, leitura.Erro.toStdString(), "/Reinf"));
        return r;
    }
    // A failure with a rule name reads "rule: message"; one without a rule name gives just the
    // message, placed at the failing field.
    for (const rResultadoRegras &evento : leitura.Eventos)
        for (const rFalhaRegra &f : evento.Falhas)
            r.push_back(fOcorrencia(Ocorrencia::RegraLeiaute,
                                    QString((f.Regra.isEmpty() ? QString() : f.Regra + QStringLiteral(": ")) + f.Mensagem)
                                        .toStdString(),
                                    f.Campo.toStdString()));
    return r;
}

// Keeps only ASCII digits, in order: "2018-05" → "201805", "R-2010" → "2010".
std::string fSoDigitos(const std::string &s)
{
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

// Accepts only "20YY-MM" with month 01 to 12. The month is compared as a two-character string,
// which orders correctly because both sides have exactly two digits. Example: "2018-13" fails on
// "13" > "12", and "1999-05" fails on the leading "1".
bool fPeriodoValido(const std::string &p)
{
    return p.size() == 7 && p[0] == '2' && p[1] == '0' && p[4] == '-' && fSoDigitos(p).size() == 6 && p.substr(5) >= "01"
           && p.substr(5) <= "12";
}

// A CPF has 11 digits; a CNPJ root (8) or CNPJ (14) may hold capital letters (alphanumeric CNPJ).
bool fInscricaoValida(const std::string &n)
{
    // Eleven characters must all be digits; an 11-character value with a letter is refused.
    if (n.size() == 11)
        return fSoDigitos(n) == n;
    if (n.size() != 8 && n.size() != 14)
        return false;
    // Only uppercase A–Z may join the digits. A punctuated "12.345.678" has size 10 and is refused
    // before this line.
    return std::all_of(n.begin(), n.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

// SHA-256 of the serialized document, Base64-encoded. It is stored in the receipt, and a resent Id
// counts as the same event only when this value matches.
std::string fHash(xmlDoc *doc)
{
    const std::string texto = fSerializar(doc);
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int tam = 0;
    EVP_Digest(texto.data(), texto.size(), md, &tam, EVP_sha256(), nullptr);
    // Sized for Base64 of the largest digest plus the terminator EVP_EncodeBlock writes. For
    // SHA-256's 32 bytes, n is 4·((32+2)/3) = 44.
    unsigned char b64[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
    const int n = EVP_EncodeBlock(b64, md, static_cast<int>(tam));
    return std::string(reinterpret_cast<const char *>(b64), static_cast<size_t>(n));
}

// Left-pads with zeros to largura, or keeps only the last largura digits: fZeros(7, 5) → "00007",
// fZeros(1234567, 5) → "34567".
std::string fZeros(int64_t numero, size_t largura)
{
    std::string s = std::to_string(numero);
    return s.size() >= largura ? s.substr(s.size() - largura) : std::string(largura - s.size(), '0') + s;
}

} // namespace

ProcessadorReinf::ProcessadorReinf(const CatalogoSchemas &schemas, const VerificadorAssinatura &verificador,
                                   const AssinadorXml &assinador, TRelogio relogio)
    : FSchemas(schemas), FVerificador(verificador), FAssinador(assinador), FRelogio(std::move(relogio))
{
}

std::string ProcessadorReinf::fAgora() const
{
    // A clock passed to the constructor, when set, replaces the system time entirely.
    if (FRelogio)
        return FRelogio();
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    // Local time, written without an offset.
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

// "ID1", 14 zeros, the 14 digits of the time and a 5-digit sequence. At "2018-06-10T10:20:30" with
// sequence 7, this gives "ID1" + 14 zeros + "20180610102030" + "00007". Each call advances the
// sequence.
std::string ProcessadorReinf::fNovoId(EstadoReinf &estado) const
{
    const std::string agora = fSoDigitos(fAgora());
    return "ID1" + std::string(14, '0') + fZeros(std::stoll(agora.empty() ? "0" : agora), 14)
           + fZeros(estado.fProximo(), 5);
}

// "1.", then the environment (1 only when tpAmb is "1", else 2), then the period digits and a
// 38-digit sequence. Example: tpAmb "2", "2018-05", sequence 9 → "1.2.201805." + 37 zeros + "9",
// which is 2+2+7+38 = 49 characters.
std::string ProcessadorReinf::fProtocolo(const TEvento &ev, EstadoReinf &estado) const
{
    const std::string ambiente = ev.tpAmb == "1" ? "1" : "2";
    const std::string periodo = fPeriodoValido(ev.perApur) ? ev.perApur : fAgora().substr(0, 7);
    return "1." + ambiente + "." + fSoDigitos(periodo) + "." + fZeros(estado.fProximo(), 38);
}

// Sequence-month-year-kind digits-inscription: sequence 12, "2018-05", R-2010 and nrInsc
// "11222333" give "12-05-2018-2010-11222333". An inscription with no digits, or more than 18,
// becomes "0".
std::string ProcessadorReinf::fRecibo(const TEvento &ev, EstadoReinf &estado) const
{
    const std::string periodo = fPeriodoValido(ev.perApur) ? ev.perApur : fAgora().substr(0, 7);
    std::string inscricao = fSoDigitos(ev.nrInsc);
    if (inscricao.empty() || inscricao.size() > 18)
        inscricao = "0";
    return std::to_string(estado.fProximo()) + "-" + periodo.substr(5, 2) + "-" + periodo.substr(0, 4) + "-"
           + fSoDigitos(ev.tpEv) + "-" + inscricao;
}

// Parses the text the answer templates produced, signs that document and serializes it again. A
// parse or signing failure throws std::runtime_error, so no unsigned answer is returned.
std::string ProcessadorReinf::fAssinar(const std::string &texto) const
{
    std::string erro;
    TDocXml doc = fLerXml(texto, erro);
    if (!doc)
        throw std::runtime_error("retorno mal formado: " + erro);
    if (!FAssinador.fAssinar(doc.get(), erro))
        throw std::runtime_error(erro);
    return fSerializar(doc.get());
}

std::string ProcessadorReinf::fProcessarLote(xmlNode *lote, const std::string &idTransmissor,
                                             const std::string &versaoPadrao, EstadoReinf &estado)
{
    TDadosRetornoLote ret;
    const std::string ns = fNamespace(lote);
    // A batch is known only when its namespace names envioLoteEventos and the catalog has a schema
    // for it. Otherwise the refusal is written in versaoPadrao.
    const bool conhecido = CatalogoSchemas::fNomeDoNamespace(ns) == "envioLoteEventos" && FSchemas.fConhece(ns);
    ret.versao = conhecido ? CatalogoSchemas::fVersaoDoNamespace(ns) : versaoPadrao;
    // Drawn before any check, so refusals carry an Id too. Every batch answer advances the
    // sequence.
    ret.id = fNovoId(estado);
    // The transmitter's Id is cut to 14 by fCortarUtf8, or "0" when absent.
    ret.idTransmissor = idTransmissor.empty() ? std::string("0") : fCortarUtf8(idTransmissor, 14);

    // Any of these refusals ends the batch with status 401 and no event processed. The state
    // changes only by the sequence draw above.
    auto recusar = [&](TOcorrencia o) {
        ret.cdStatus = StatusLote::Recusado;
        ret.descRetorno = StatusLote::RecusadoTexto;
        ret.ocorrencias.push_back(std::move(o));
        return fAssinar(fTextoRetornoLote(ret));
    };
    if (!conhecido)
        return recusar(fOcorrencia(Ocorrencia::LoteVersao, ns.empty() ? std::string("(sem namespace)") : ns, "/Reinf"));
    std::string erro;
    if (!FSchemas.fValidar(lote, erro))
        return recusar(fOcorrencia(Ocorrencia::LoteSchema, erro, "/Reinf/loteEventos"));

    const std::vector<xmlNode *> eventos = fElementosFilhos(fFilho(lote, "loteEventos"));
    if (eventos.empty())
        return recusar(fOcorrencia(Ocorrencia::LoteVazio, {}, "/Reinf/loteEventos"));
    // Each event adds its "tpInsc-nrInsc" pair. Two different pairs refuse the whole batch before
    // any event is processed, so a mixed batch leaves no receipt.
    std::set<std::string> contribuintes;
    for (xmlNode *evento : eventos) {
        const std::vector<xmlNode *> dentro = fElementosFilhos(fFilho(evento, "Reinf"));
        const xmlNode *ideContri = dentro.empty() ? nullptr : fFilho(dentro.front(), "ideContri");
        contribuintes.insert(fTextoDe(ideContri, "tpInsc") + "-" + fTextoDe(ideContri, "nrInsc"));
    }
    if (contribuintes.size() > 1)
        return recusar(fOcorrencia(Ocorrencia::LoteContribuintes, {}, "/Reinf/loteEventos"));

    bool algumRecusado = false;
    for (xmlNode *evento : eventos) {
        TEventoRetornado r{fAtributo(evento, "id"), fProcessarEvento(evento, ret.versao, estado)};
        // An event counts as refused when its signed answer contains cdRetorno 1. One such event
        // turns the status into ComErros, while the other events stay accepted.
        algumRecusado = algumRecusado || r.r5001.find("<cdRetorno>1</cdRetorno>") != std::string::npos;
        ret.eventos.push_back(std::move(r));
    }
    ret.temEventos = true;
    ret.cdStatus = algumRecusado ? StatusLote::ComErros : StatusLote::Sucesso;
    ret.descRetorno = algumRecusado ? StatusLote::ComErrosTexto : StatusLote::SucessoTexto;
    return fAssinar(fTextoRetornoLote(ret));
}

std::string ProcessadorReinf::fProcessarEventoAssincrono(xmlNode *evento, EstadoReinf &estado,
                                                        TContextoAssincrono &contexto)
{
    // Reset on every call; only the matching-resend path sets it to true. The event is checked as
    // if its batch were in Versao2.
    contexto.duplicado = false;
    return fProcessarEvento(evento, Versao2, estado, &contexto);
}

// Builds the receipt-query key: "R", the last four characters of the kind, then tpInsc and nrInsc.
// The period follows, and for R-2010, R-2020 and R-2060 the inscriptions of the establishment and
// the counterpart, padded to 14. Example: R-2010, "1", "11222333", "2018-05", establishment
// "1"/"12345678000199", provider "98765432000110" →
// "R2010/1/11222333/2018-05/1/12345678000199/98765432000110". Other kinds get an empty key.
std::string ProcessadorReinf::fChaveRecibo(const xmlNode *elemento, const std::string &tpEv, const std::string &tpInsc,
                                           const std::string &nrInsc, const std::string &perApur)
{
    // Pads shorter numbers with leading zeros; longer ones pass unchanged.
    const auto catorze = [](const std::string &n) { return n.size() >= 14 ? n : std::string(14 - n.size(), '0') + n; };
    const std::string base = "R" + tpEv.substr(tpEv.size() >= 4 ? tpEv.size() - 4 : 0) + "/" + tpInsc + "/" + nrInsc;
    if (tpEv == "R-1000" || tpEv == "R-1070")
        return base;
    if (tpEv == "R-2098" || tpEv == "R-2099")
        return base + "/" + perApur;
    if (tpEv == "R-2010") {
        const xmlNode *estab = fFilho(fFilho(elemento, "infoServTom"), "ideEstabObra");
        return base + "/" + perApur + "/" + fTextoDe(estab, "tpInscEstab") + "/" + catorze(fTextoDe(estab, "nrInscEstab")) + "/"
               + catorze(fTextoDe(fFilho(estab, "idePrestServ"), "cnpjPrestador"));
    }
    if (tpEv == "R-2020") {
        const xmlNode *estab = fFilho(fFilho(elemento, "infoServPrest"), "ideEstabPrest");
        const xmlNode *tomador = fFilho(estab, "ideTomador");
        return base + "/" + perApur + "/" + catorze(fTextoDe(estab, "nrInscEstabPrest")) + "/"
               + fTextoDe(tomador, "tpInscTomador") + "/" + catorze(fTextoDe(tomador, "nrInscTomador"));
    }
    if (tpEv == "R-2060") {
        const xmlNode *estab = fFilho(fFilho(elemento, "infoCPRB"), "ideEstab");
        return base + "/" + perApur + "/" + fTextoDe(estab, "tpInscEstab") + "/" + catorze(fTextoDe(estab, "nrInscEstab"));
    }
    return {};
}

std::string ProcessadorReinf::fProcessarEvento(xmlNode *evento, const std::string &versaoLote, EstadoReinf &estado,
                                               TContextoAssincrono *assincrono)
{
    // The synchronous batch names the event's attribute "id", the asynchronous flow "Id".
    std::string idLote = fAtributo(evento, assincrono ? "Id" : "id");
    const std::vector<xmlNode *> filhos = fElementosFilhos(evento);
    TEvento ev;
    // Only an element with exactly one child element is copied into its own document. Otherwise
    // ev.elemento stays null and the event is refused for schema.
    TDocXml doc = filhos.size() == 1 ? fCopiarComoDocumento(filhos.front()) : TDocXml();
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    const std::vector<xmlNode *> dentro = fElementosFilhos(raiz);
    ev.elemento = dentro.empty() ? nullptr : dentro.front();
    // Receipts are written in the batch's version, whatever the event claims.
    const std::string versaoEvento = CatalogoSchemas::fVersaoDoNamespace(fNamespace(raiz));
    ev.versao = versaoLote;
    const auto tipo = fTiposEvento().find(fNomeLocal(ev.elemento));
    // An unknown element name, cut to 6, stands as the kind so the refusal still names something.
    ev.tpEv = tipo == fTiposEvento().end() ? fCortarUtf8(fNomeLocal(ev.elemento), 6) : tipo->second;
    ev.id = fAtributo(ev.elemento, "id");
    const xmlNode *ideContri = fFilho(ev.elemento, "ideContri");
    ev.tpInsc = fTexto(fFilho(ideContri, "tpInsc"));
    ev.nrInsc = fTexto(fFilho(ideContri, "nrInsc"));
    const xmlNode *ideEvento = fFilho(ev.elemento, "ideEvento");
    ev.perApur = fTexto(fFilho(ideEvento, "perApur"));
    // The period comes from the first source present: perApur, then the first 7 characters of
    // dtApuracao, then infoExclusao/perApur, then iniValid.
    if (ev.perApur.empty())
        ev.perApur = fCortarUtf8(fTexto(fFilho(ideEvento, "dtApuracao")), 7);
    if (ev.perApur.empty())
        ev.perApur = fTextoDe(fFilho(ev.elemento, "infoExclusao"), "perApur");
    if (ev.perApur.empty())  // table events (R-1000, R-1070): the start of the validity
        ev.perApur = fTextoDe(ev.elemento, "iniValid");
    ev.tpAmb = fTexto(fFilho(ideEvento, "tpAmb"));
    // The hash covers the whole copied document, signature included; it is "-" when there is no
    // document.
    ev.hash = doc ? fHash(doc.get()) : std::string("-");

    std::string erro;
    // The checks run in this order, and the first failure is the only reason given. For example, a
    // bad signature goes unreported when the version already differs.
    if (!ev.elemento)
        return fRecusarEvento(ev, idLote, {fOcorrencia(Ocorrencia::Schema, "o evento deve conter um documento Reinf", "/Reinf")}, estado, assincrono);
    if (tipo == fTiposEvento().end())
        return fRecusarEvento(ev, idLote, {fOcorrencia(Ocorrencia::TipoDesconhecido, fNomeLocal(ev.elemento), "/Reinf")}, estado, assincrono);
    if (!FSchemas.fValidar(raiz, erro))
        return fRecusarEvento(ev, idLote, {fOcorrencia(Ocorrencia::Schema, erro, "/Reinf/" + fNomeLocal(ev.elemento))}, estado, assincrono);
    if (versaoEvento != versaoLote)
        return fRecusarEvento(ev, idLote, {fOcorrencia(Ocorrencia::VersaoDiferente, versaoEvento, "/Reinf")}, estado, assincrono);
    if (ev.id != idLote)
        return fRecusarEvento(ev, idLote, {fOcorrencia(Ocorrencia::IdDiferente, {}, "/Reinf/" + fNomeLocal(ev.elemento))}, estado, assincrono);
    if (!FVerificador.fVerificar(doc.get(), erro))
        return fRecusarEvento(ev, idLote, {fOcorrencia(Ocorrencia::Assinatura, erro, "/Reinf/Signature")}, estado, assincrono);
    if (FRegrasLeiaute)
        if (const std::vector<TOcorrencia> regras = fRegrasDoLeiaute(doc.get(), fNomeLocal(ev.elemento)); !regras.empty())
            return fRecusarEvento(ev, idLote, regras, estado, assincrono);
    if (estado.idsRecebidos.count(ev.id)) {
        // The same event sent again (asynchronous batch): refused, with the receipt it got
        // the first time, so a client that lost its answer can still take it.
        const TRecibo *original = assincrono ? estado.fReciboDoEvento(ev.id) : nullptr;
        // A repeated Id with a different hash, or any repeat in the synchronous batch, is refused
        // as IdRepetido instead.
        if (original && original->hash == ev.hash) {
            assincrono->duplicado = true;
            return fRecusarEvento(ev, idLote, {fOcorrencia(Ocorrencia::EventoJaRecebido, {}, "/Reinf/" + fNomeLocal(ev.elemento))},
                                  estado, assincrono, original->nrRecibo);
        }
        return fRecusarEvento(ev, idLote, {fOcorrencia(Ocorrencia::IdRepetido, {}, "/Reinf/" + fNomeLocal(ev.elemento))}, estado,
                              assincrono);
    }

    // History rules checked against the state. Besides refusing, the decision may mark the event
    // as waiting.
    const TDecisao decisao = fAplicarRegras(ev, estado);
    if (!decisao.ocorrencias.empty())
        return fRecusarEvento(ev, idLote, decisao.ocorrencias, estado, assincrono);

    TRecibo recibo;
    // State changes start only here, after every check passed. The Id is recorded, then the
    // sequence is drawn for the protocol and then for the receipt, in that order.
    estado.idsRecebidos.insert(ev.id);
    const std::string protocolo = fProtocolo(ev, estado);
    recibo.nrRecibo = fRecibo(ev, estado);
    recibo.tpEv = ev.tpEv;
    recibo.idEvento = ev.id;
    recibo.tpInsc = ev.tpInsc;
    recibo.nrInsc = ev.nrInsc;
    recibo.perApur = ev.tpEv == "R-1000" ? std::string() : ev.perApur;
    recibo.totais = fTotaisDoEvento(ev.elemento, ev.tpEv);
    recibo.chave = fChaveRecibo(ev.elemento, ev.tpEv, ev.tpInsc, ev.nrInsc, ev.perApur);
    // Asynchronous events take the reception time from the context, so every event handed in with
    // the same context shares it.
    recibo.dhRecepcao = assincrono ? assincrono->dhRecepcao : fAgora();
    recibo.hash = ev.hash;
    estado.recibos.push_back(recibo);
    if (ev.tpEv == "R-2099") {
        // The closing is recorded under the asynchronous delivery protocol when there is one;
        // otherwise it uses the protocol drawn above.
        fFechar(ev, estado, recibo, assincrono ? assincrono->protocolo : protocolo, assincrono);
        // Layout 2.1.2 answers the closing at once with its totals (R-9011).
        if (assincrono)
            return estado.fechamentos.back().r5011;
    }
    // The withholdings are answered by R-9015 (their closing) and R-9005 (each event).
    if (ev.tpEv == "R-4099" && assincrono)
        return fFecharRetencoes(ev, estado, recibo, *assincrono);

    // The answer for an accepted event is R-5001 in the synchronous batch, and R-9005
    // (withholdings series) or R-9001 in the asynchronous flow.
    TDadosR5001 d;
    d.versao = ev.versao;
    d.id = fNovoId(estado);
    d.perApur = fPeriodoValido(ev.perApur) ? ev.perApur : fAgora().substr(0, 7);
    d.tpInsc = ev.tpInsc;
    d.nrInsc = ev.nrInsc;
    // Code 2 tells the client to query the consolidated totals by protocol.
    d.cdRetorno = decisao.emProcessamento ? RetornoEvento::EmProcessamento : RetornoEvento::Sucesso;
    d.descRetorno = decisao.emProcessamento ? RetornoEvento::EmProcessamentoTexto : RetornoEvento::SucessoTexto;
    d.processamento = {protocolo, fAgora(), ev.tpEv, fCortarUtf8(ev.id, 20), ev.hash};
    d.nrRecArqBase = recibo.nrRecibo;
    d.totais = recibo.totais;
    if (assincrono) {
        // Asynchronous answers carry the delivery protocol and keep up to 36 characters of the Id
        // instead of 20.
        d.processamento.nrProtEntr = assincrono->protocolo;
        d.processamento.idEv = fCortarUtf8(ev.id, 36);
        if (fSerieRetencoes(ev.tpEv))
            return fAssinar(fTextoR9005(d, assincrono->dhRecepcao));
        return fAssinar(fTextoR9001(d, assincrono->dhRecepcao));
    }
    return fAssinar(fTextoR5001(d));
}

// Builds the refusal receipt. In the asynchronous flow, refused closings R-2099 and R-4099 are
// answered with R-9011 or R-9015, and other kinds with R-9001 or R-9005. reciboOriginal, empty
// except for a matching resend, fills nrRecArqBase.
std::string ProcessadorReinf::fRecusarEvento(const TEvento &ev, const std::string &idLote,
                                             std::vector<TOcorrencia> ocorrencias, EstadoReinf &estado,
                                             const TContextoAssincrono *assincrono, const std::string &reciboOriginal)
{
    TDadosR5001 d;
    // The receipt must be valid even when the event was not: fields the event got
    // wrong are answered with neutral values.
    d.versao = ev.versao == "1_03_00" || ev.versao == "1_03_02" ? ev.versao : std::string("1_03_02");
    d.id = fNovoId(estado);
    d.perApur = fPeriodoValido(ev.perApur) ? ev.perApur : fAgora().substr(0, 7);
    d.tpInsc = ev.tpInsc == "1" || ev.tpInsc == "2" ? ev.tpInsc : std::string("1");
    d.nrInsc = fInscricaoValida(ev.nrInsc) ? ev.nrInsc : std::string("00000000");
    d.cdRetorno = RetornoEvento::Erro;
    d.descRetorno = RetornoEvento::ErroTexto;
    d.ocorrencias = std::move(ocorrencias);
    // The event's own Id is preferred. The batch's Id is used when the event had none, and "-"
    // when neither exists.
    const std::string id = ev.id.empty() ? idLote : ev.id;
    d.processamento = {{}, fAgora(), ev.tpEv.empty() ? std::string("R-0000") : ev.tpEv,
                       id.empty() ? std::string("-") : fCortarUtf8(id, assincrono ? 36 : 20), ev.hash};
    if (!assincrono)
        return fAssinar(fTextoR5001(d));
    d.processamento.nrProtEntr = assincrono->protocolo;
    d.nrRecArqBase = reciboOriginal;
    if (ev.tpEv != "R-2099" && ev.tpEv != "R-4099")
        return fAssinar(fSerieRetencoes(ev.tpEv) ? fTextoR9005(d, assincrono->dhRecepcao)
                                                 : fTextoR9001(d, assincrono->dhRecepcao));
    TDadosR5011 f;
    f.id = d.id;
    f.perApur = d.perApur;
    f.tpInsc = d.tpInsc;
    f.nrInsc = d.nrInsc;
    f.cdRetorno = d.cdRetorno;
    f.descRetorno = d.descRetorno;
    f.ocorrencias = d.ocorrencias;
    f.processamento = d.processamento;
    f.nrRecArqBase = reciboOriginal;
    if (ev.tpEv == "R-4099")
        return fAssinar(fTextoR9015(f, assincrono->dhRecepcao, {}, fTextoDe(ev.elemento, "fechRet")));
    return fAssinar(fTextoR9011(f, assincrono->dhRecepcao, {}));
}

std::string ProcessadorReinf::fConsultar(const std::string &tipoInscricao, const std::string &numeroInscricao,
                                         const std::string &protocolo, const std::string &versaoPadrao,
                                         const EstadoReinf &estado)
{
    // A known protocol returns its stored R-5011 only for the same contributor. For tpInsc "1",
    // the stored number's first 8 characters also match: a stored "11222333000181" answers a query
    // for "11222333".
    if (const TFechamento *f = estado.fFechamentoPorProtocolo(protocolo)) {
        const bool mesmo = f->tpInsc == tipoInscricao
                           && (f->nrInsc == numeroInscricao || (tipoInscricao == "1" && f->nrInsc.substr(0, 8) == numeroInscricao));
        if (mesmo)
            return f->r5011;
    }
    EstadoReinf rascunho = estado;  // identifiers only: a query changes nothing
    TDadosR5011 d;
    d.versao = versaoPadrao;
    // Only the copy's counter advances, so the caller's sequence is unchanged. Two failed queries
    // in the same second can get the same Id.
    d.id = fNovoId(rascunho);
    // Only 1_03_00 fills the period, with the current month; other versions leave it empty.
    d.perApur = d.versao == "1_03_00" ? fAgora().substr(0, 7) : std::string();
    d.tpInsc = tipoInscricao == "1" || tipoInscricao == "2" ? tipoInscricao : std::string("1");
    d.nrInsc = fInscricaoValida(numeroInscricao) ? numeroInscricao : std::string("00000000");
    d.cdRetorno = RetornoEvento::Erro;
    d.descRetorno = RetornoEvento::ErroTexto;
    d.ocorrencias.push_back(fOcorrencia(Ocorrencia::ProtocoloInexistente, numeroInscricao,
                                        "/ConsultaInformacoesConsolidadas/numeroProtocoloFechamento"));
    // A 49-character protocol, the length fProtocolo produces, is echoed back. Anything else
    // becomes a zeroed protocol of the same shape.
    d.processamento = {protocolo.size() == 49 ? protocolo : "1.2.000000." + std::string(38, '0'), fAgora(), "R-2099",
                       "-", "-"};
    d.indExistInfo = "3";
    return fAssinar(fTextoR5011(d));
}

} // namespace ServicoReinf
