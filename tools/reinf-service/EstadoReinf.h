#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ServicoReinf {

// Values of a total in cents, as the events write them ("1234,56").
struct TValoresRetencao
{
    int64_t base = 0;
    int64_t retPrinc = 0;
    int64_t retAdic = 0;
    int64_t nRetPrinc = 0;
    int64_t nRetAdic = 0;
};

// The tax withheld at source under one revenue code and nature of income (R-4010 to
// R-4080), in cents.
struct TTotalRetencaoFonte
{
    std::string cr;       // "170801"
    std::string natRend;  // "17099"
    int64_t base = 0;
    int64_t valor = 0;
};

// Totals of one accepted event: R-2010 (services taken), R-2020 (services provided),
// R-2060 (contribution on gross revenue), R-4010 to R-4080 (taxes withheld at source).
struct TTotaisEvento
{
    std::string tpInscEstab;  // the establishment the totals are of
    std::string nrInscEstab;

    bool temTomados = false;
    std::string cnpjPrestador;
    TValoresRetencao tomados;

    bool temPrestados = false;
    std::string tpInscTomador;
    std::string nrInscTomador;
    TValoresRetencao prestados;

    bool temCprb = false;
    int64_t cprbApurado = 0;
    int64_t cprbSuspenso = 0;

    bool temRetencoes = false;
    std::string nrInscBenef;  // the beneficiary (R-4010, R-4020) or paying source (R-4080)
    std::vector<TTotalRetencaoFonte> retencoes;
};

struct TRecibo
{
    std::string nrRecibo;
    std::string tpEv;  // "R-2010"
    std::string idEvento;
    std::string tpInsc;
    std::string nrInsc;
    std::string perApur;  // "2018-05"; empty for events without a period
    bool excluido = false;     // by an R-9000
    bool substituido = false;  // by a rectifying event
    TTotaisEvento totais;
    // Layout 2.1.2: the event's key in the receipt query ("R2010/1/11222333/2018-05/…"),
    // when it was received ("2018-06-10T10:20:30") and the hash of what was sent.
    std::string chave;
    std::string dhRecepcao;
    std::string hash;
};

struct TContribuinte
{
    std::string tpInsc;
    std::string nrInsc;
    std::string iniValid;  // "2018-01"
    std::string fimValid;  // empty: open
};

struct TFechamento
{
    std::string tpInsc;
    std::string nrInsc;
    std::string perApur;
    std::string protocolo;
    std::string nrRecibo;
    bool reaberto = false;  // an R-2098 (R-4099 fechRet 1) reopened the period after this closing
    std::string r5011;      // the signed consolidated total answered by the query service
    std::string serie = "2000";  // "4000": the closing of the withholdings (R-4099), apart from R-2099's
};

// What the service remembers between batches and across restarts.
class EstadoReinf
{
public:
    int64_t sequencia = 0;
    std::map<std::string, TContribuinte> contribuintes;  // key: tpInsc + "-" + nrInsc
    std::set<std::string> idsRecebidos;
    std::vector<TRecibo> recibos;
    std::vector<TFechamento> fechamentos;

    static std::string fChave(const std::string &tpInsc, const std::string &nrInsc) { return tpInsc + "-" + nrInsc; }

    int64_t fProximo() { return ++sequencia; }
    TRecibo *fRecibo(const std::string &nrRecibo);
    // The receipt of the event accepted with this Id, or null.
    const TRecibo *fReciboDoEvento(const std::string &idEvento) const;
    // The closing that holds the period closed now, or null.
    // `serie` "2000" (R-2099) or "4000" (R-4099): each family is closed on its own.
    TFechamento *fFechamentoVigente(const std::string &tpInsc, const std::string &nrInsc, const std::string &perApur,
                                    const std::string &serie = "2000");
    const TFechamento *fFechamentoPorProtocolo(const std::string &protocolo) const;

    // The state from its file; a missing file is an empty state. Throws
    // std::runtime_error when the file exists but cannot be read.
    void fCarregar(const std::string &arquivo);
    // Written to a temporary file and renamed, so a crash never leaves half a state.
    void fSalvar(const std::string &arquivo) const;
};

} // namespace ServicoReinf
