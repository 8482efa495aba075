#include "TotaisEvento.h"

#include "XmlSeguro.h"

namespace ServicoReinf {

namespace {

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
    return {fCentavos(fTexto(fFilho(grupo, "vlrTotalBaseRet"))), fCentavos(fTexto(fFilho(grupo, "vlrTotalRetPrinc"))),
            fCentavos(fTexto(fFilho(grupo, "vlrTotalRetAdic"))), fCentavos(fTexto(fFilho(grupo, "vlrTotalNRetPrinc"))),
            fCentavos(fTexto(fFilho(grupo, "vlrTotalNRetAdic")))};
}

} // namespace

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
    }
    return t;
}

} // namespace ServicoReinf
