#pragma once

#include "EstadoReinf.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ServicoReinf {

// The return documents of the tax authority, written as text in the layout of the
// version asked ("1_03_00" or "1_03_02") and not yet signed.

struct TOcorrencia
{
    int tipo = 2;  // 1 warning, 2 error
    std::string local;
    std::string codigo;
    std::string descricao;
};

struct TDadosProcessamento
{
    std::string nrProtEntr;  // empty for a refused event
    std::string dhProcess;   // "2018-06-10T10:20:30"
    std::string tpEv;        // "R-2010"
    std::string idEv;
    std::string hash;
};

// R-5001: the receipt of one event.
struct TDadosR5001
{
    std::string versao;
    std::string id;
    std::string perApur;
    std::string tpInsc;
    std::string nrInsc;
    std::string cdRetorno;
    std::string descRetorno;
    std::vector<TOcorrencia> ocorrencias;
    TDadosProcessamento processamento;
    std::string nrRecArqBase;  // empty: no infoTotal
    TTotaisEvento totais;
};

// R-5011: the consolidated totals of a closed period.
struct TDadosR5011
{
    std::string versao;
    std::string id;
    std::string perApur;
    std::string tpInsc;
    std::string nrInsc;
    std::string cdRetorno;
    std::string descRetorno;
    std::vector<TOcorrencia> ocorrencias;
    TDadosProcessamento processamento;
    std::string nrRecArqBase;
    std::string indExistInfo;
    std::vector<TTotaisEvento> totais;  // summed here by provider, taker and revenue code
};

struct TEventoRetornado
{
    std::string id;      // identifier of the sent event
    std::string r5001;   // its signed receipt document
};

struct TDadosRetornoLote
{
    std::string versao;
    std::string id;
    std::string idTransmissor;
    std::string cdStatus;
    std::string descRetorno;
    std::vector<TOcorrencia> ocorrencias;
    bool temEventos = false;
    std::vector<TEventoRetornado> eventos;
};

std::string fValorDecimal(int64_t centavos);  // 123456 → "1234,56"
// The writers both layouts share: an element with escaped text, an amount only when above
// zero, the totals of services provided (RPrest) and the sum of two totals.
std::string fElemento(const std::string &nome, const std::string &valor);
std::string fElementoValor(const std::string &nome, int64_t centavos);
std::string fTextoPrestados(const std::string &tpInsc, const std::string &nrInsc, const TValoresRetencao &v);
void fSomarValores(TValoresRetencao &a, const TValoresRetencao &b);

// The totals of a period's events summed by service provider, by taker and for the
// contribution on gross revenue, as the consolidated totals (R-5011, R-9011) give them.
struct TTotaisSomados
{
    std::map<std::string, TValoresRetencao> tomados;
    std::map<std::pair<std::string, std::string>, TValoresRetencao> prestados;
    bool temCprb = false;
    int64_t cprbApurado = 0;
    int64_t cprbSuspenso = 0;
};
TTotaisSomados fSomarTotais(const std::vector<TTotaisEvento> &totais);
std::string fNamespaceRetorno(const std::string &nome, const std::string &versao);

std::string fTextoR5001(const TDadosR5001 &d);
std::string fTextoR5011(const TDadosR5011 &d);
std::string fTextoRetornoLote(const TDadosRetornoLote &d);

} // namespace ServicoReinf
