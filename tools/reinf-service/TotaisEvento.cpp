/*
 * Turns an accepted event's XML element into the totals kept with its receipt. fTotaisDoEvento
 * picks the reading by event type. R-2010 and R-2020 each take one establishment and one
 * counterpart with five withholding amounts, and R-2060 takes its contribution totals. The R-4010,
 * R-4020, R-4040 and R-4080 families go through pRetencoes, with a TFormaRetencao that says where
 * each event keeps its natures, payments and amounts. Every amount passes through fCentavos, so a
 * missing or unreadable value counts as zero cents rather than failing.
 */
#include "TotaisEvento.h"

#include "XmlSeguro.h"

#include "common/CodigosReceita.h"

#include <QString>

#include <map>

namespace ServicoReinf {

namespace {

// Walks down one child per name. A missing step at any level gives null, so callers test one
// pointer instead of checking each level.
const xmlNode *fCaminho(const xmlNode *no, std::initializer_list<const char *> nomes)
{
    for (const char *nome : nomes) {
        if (!no)
            return nullptr;
        no = fFilho(no, nome);
    }
    return no;
}

TValoresRetencao fValores(const xmlNode *grupo)
{
    // A missing child gives empty text and so 0 cents, so a group without vlrTotalRetAdic still
    // yields the other four amounts.
    return {fCentavos(fTexto(fFilho(grupo, "vlrTotalBaseRet"))), fCentavos(fTexto(fFilho(grupo, "vlrTotalRetPrinc"))),
            fCentavos(fTexto(fFilho(grupo, "vlrTotalRetAdic"))), fCentavos(fTexto(fFilho(grupo, "vlrTotalNRetPrinc"))),
            fCentavos(fTexto(fFilho(grupo, "vlrTotalNRetAdic")))};
}

// Where each family event keeps its natures, its payments and the amounts of a tax.
struct TFormaRetencao
{
    const char *grupoBenef;                           // under ideEstab, the natures' parent (null: ideEstab)
    const char *campoBenef;                           // the beneficiary's or source's number
    const char *natureza;                             // idePgto, ideNat, ideRend
    const char *pagamento;                            // infoPgto, infoRec
    const char *baseIR;                               // vlrRendTrib in R-4010
    bool retencoes;                                   // R-4020: the taxes inside retencoes
};

// The taxes withheld in a family event summed by revenue code and nature.
void pRetencoes(const xmlNode *evento, const TFormaRetencao &forma, TTotaisEvento &t)
{
    const xmlNode *estab = fFilho(evento, "ideEstab");
    if (!estab)
        return;
    t.tpInscEstab = fTexto(fFilho(estab, "tpInscEstab"));
    t.nrInscEstab = fTexto(fFilho(estab, "nrInscEstab"));
    // Without ideEstab or the beneficiary group nothing more is filled. Once the group is found,
    // temRetencoes is set even if no amount follows.
    const xmlNode *pai = forma.grupoBenef ? fFilho(estab, forma.grupoBenef) : estab;
    if (!pai)
        return;
    t.temRetencoes = true;
    if (forma.campoBenef)
        t.nrInscBenef = fTexto(fFilho(pai, forma.campoBenef));
    struct TTributo { const char *nome; const char *base; const char *valor; };
    // Only IR has a base field that differs by event: vlrRendTrib in R-4010 and vlrBaseIR
    // elsewhere. The other four taxes are read only when the amounts sit inside retencoes, as in
    // R-4020.
    const TTributo tributos[] = {{"IR", forma.baseIR, "vlrIR"},          {"CSLL", "vlrBaseCSLL", "vlrCSLL"},
                                 {"COFINS", "vlrBaseCofins", "vlrCofins"}, {"PP", "vlrBasePP", "vlrPP"},
                                 {"Agreg", "vlrBaseAgreg", "vlrAgreg"}};
    // Keyed by revenue code and nature, so payments that share both fold into one total, and the
    // output comes out in key order. Example: two infoPgto of one natRend with vlrIR 10,00 and
    // 5,00 give one entry with valor 1500.
    std::map<std::pair<std::string, std::string>, TTotalRetencaoFonte> somas;
    for (const xmlNode *n : fElementosFilhos(pai)) {
        if (fNomeLocal(n) != forma.natureza)
            continue;
        const std::string natRend = fTexto(fFilho(n, "natRend"));
        for (const xmlNode *p : fElementosFilhos(n)) {
            if (fNomeLocal(p) != forma.pagamento)
                continue;
            const xmlNode *valores = forma.retencoes ? fFilho(p, "retencoes") : p;
            if (!valores)
                continue;
            for (const TTributo &tributo : tributos) {
                if (!forma.retencoes && std::string(tributo.nome) != "IR")
                    continue;
                const int64_t base = fCentavos(fTexto(fFilho(valores, tributo.base)));
                const int64_t valor = fCentavos(fTexto(fFilho(valores, tributo.valor)));
                // A tax with neither a base nor a value gets no entry, so no zero totals are
                // pushed.
                if (base == 0 && valor == 0)
                    continue;
                const std::string cr =
                    CodigosReceita::fCodigo(QString::fromStdString(natRend), QString::fromLatin1(tributo.nome)).toStdString();
                TTotalRetencaoFonte &soma = somas[{cr, natRend}];
                soma.cr = cr;
                soma.natRend = natRend;
                soma.base += base;
                soma.valor += valor;
            }
        }
    }
    for (auto &[chave, soma] : somas)
        t.retencoes.push_back(soma);
}

} // namespace

// Reads digits with at most one comma or dot. Digits after the second decimal are dropped, not
// rounded. Examples: "1234,56" → 123456, "1234,5" → 123450, "1234,567" → 123456, "12" → 1200.
// "-5", "1.234,56" and "" all give 0.
int64_t fCentavos(const std::string &valor)
{
    int64_t inteiro = 0, fracao = 0;
    int casas = -1;
    for (char c : valor) {
        if (c == ',' || c == '.') {
            if (casas >= 0)
                return 0;
            casas = 0;
        } else if (c >= '0' && c <= '9') {
            if (casas < 0) {
                // Stops before the integer part can pass about 10^15, so inteiro * 100 stays well
                // inside int64; such a value reads as 0.
                if (inteiro > 100'000'000'000'000LL)
                    return 0;
                inteiro = inteiro * 10 + (c - '0');
            } else if (casas < 2) {
                fracao = fracao * 10 + (c - '0');
                ++casas;
            }
        } else {
            return 0;
        }
    }
    if (casas == 1)
        fracao *= 10;
    return inteiro * 100 + fracao;
}

// An unknown type returns the totals just as default-constructed.
TTotaisEvento fTotaisDoEvento(const xmlNode *evento, const std::string &tpEv)
{
    TTotaisEvento t;
    if (tpEv == "R-2010") {
        if (const xmlNode *estab = fCaminho(evento, {"infoServTom", "ideEstabObra"})) {
            t.tpInscEstab = fTexto(fFilho(estab, "tpInscEstab"));
            t.nrInscEstab = fTexto(fFilho(estab, "nrInscEstab"));
        }
        if (const xmlNode *prest = fCaminho(evento, {"infoServTom", "ideEstabObra", "idePrestServ"})) {
            t.temTomados = true;
            t.cnpjPrestador = fTexto(fFilho(prest, "cnpjPrestador"));
            t.tomados = fValores(prest);
        }
    } else if (tpEv == "R-2020") {
        if (const xmlNode *estab = fCaminho(evento, {"infoServPrest", "ideEstabPrest"})) {
            // R-2020 names its establishment fields with the Prest suffix, unlike R-2010 and
            // R-2060.
            t.tpInscEstab = fTexto(fFilho(estab, "tpInscEstabPrest"));
            t.nrInscEstab = fTexto(fFilho(estab, "nrInscEstabPrest"));
        }
        if (const xmlNode *tom = fCaminho(evento, {"infoServPrest", "ideEstabPrest", "ideTomador"})) {
            t.temPrestados = true;
            t.tpInscTomador = fTexto(fFilho(tom, "tpInscTomador"));
            t.nrInscTomador = fTexto(fFilho(tom, "nrInscTomador"));
            t.prestados = fValores(tom);
        }
    } else if (tpEv == "R-2060") {
        if (const xmlNode *estab = fCaminho(evento, {"infoCPRB", "ideEstab"})) {
            t.temCprb = true;
            t.tpInscEstab = fTexto(fFilho(estab, "tpInscEstab"));
            t.nrInscEstab = fTexto(fFilho(estab, "nrInscEstab"));
            t.cprbApurado = fCentavos(fTexto(fFilho(estab, "vlrCPApurTotal")));
            t.cprbSuspenso = fCentavos(fTexto(fFilho(estab, "vlrCPRBSuspTotal")));
        }
    } else if (tpEv == "R-4010") {
        pRetencoes(evento, {"ideBenef", "cpfBenef", "idePgto", "infoPgto", "vlrRendTrib", false}, t);
    } else if (tpEv == "R-4020") {
        pRetencoes(evento, {"ideBenef", "cnpjBenef", "idePgto", "infoPgto", "vlrBaseIR", true}, t);
    } else if (tpEv == "R-4040") {
        // R-4040 has no beneficiary group. Its natures sit directly under ideEstab, and no
        // beneficiary number is read.
        pRetencoes(evento, {nullptr, nullptr, "ideNat", "infoPgto", "vlrBaseIR", false}, t);
    } else if (tpEv == "R-4080") {
        pRetencoes(evento, {"ideFont", "cnpjFont", "ideRend", "infoRec", "vlrBaseIR", false}, t);
    }
    return t;
}

} // namespace ServicoReinf
