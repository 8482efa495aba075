#pragma once

#include "reinf/documents/TabelaReinf.h"

#include <QString>

// The enumerations every Reinf document shares, each with its code table (members in
// ordinal order, XML code by position). A property may hold a value outside its table
// (an ERP code without a Reinf equivalent); writing it raises EConversaoReinf.

enum class TtpAmb { taNenhum, taProducao, taProducaoRestritaDadosReais };
enum class TprocEmi { peNenhum, peAplicEmpregador, peAplicGoverno };
enum class TtpInsc { tiCNPJ, tiCPF, tiCNO };
enum class TIndRetificacao { trOriginal, trRetificacao };
enum class TtpSimNao { tpSim, tpNao };
enum class TtpProc { tpAdministrativo, tpJudicial };
enum class TTipoOperacao { toInclusao, toAlteracao, toExclusao };
// Stored as its ordinal: new layouts go at the end.
enum class TVersaoReinf { v1_02_00, v1_03_00, v1_03_02, v2_01_02 };
enum class TContribuinte { tcPessoaJuridica, tcOrgaoPublico, tcPessoaFisica };

enum class TTipoEvento {
    teR1000, teR2099, teR1070, teR2010, teR2020, teR2030, teR2040, teR2050,
    teR2060, teR2070, teR2098, teR3010, teR5001, teR5011, teR9000,
    // The withholdings family (layout 2.1.2 on): stored as ordinals, so after the others.
    teR4010, teR4020, teR4040, teR4080, teR4099
};

enum class TReinfSchema {
    schevtInfoContribuinte, schevtFechamento, schevtTabProcesso, schevtTomadorServicos,
    schevtPrestadorServicos, schevtRecursoRecebidoAssociacao, schevtRecursoRepassadoAssociacao,
    schevtInfoProdRural, schevtInfoCPRB, schevtPgtosDivs, schevtReabreEvPer,
    schevtEspDesportivo, schevtTotal, schevtTotalConsolid, schevtExclusao, schErro,
    schConsultaLoteEventos, schEnvioLoteEventos,
    sch4010PagtoBeneficiarioPF, sch4020PagtoBeneficiarioPJ, sch4040PagtoBenefNaoIdentificado,
    sch4080RetencaoRecebimento, sch4099FechamentoDirf, schevtRet, schevtRetCons
};

template <> struct TTabelaReinf<TtpAmb> {
    static constexpr const char *Nome = "TtpAmb";
    static constexpr std::array<TMembroTabela, 3> Membros{{
        {"taNenhum", "0"}, {"taProducao", "1"}, {"taProducaoRestritaDadosReais", "2"}}};
};
template <> struct TTabelaReinf<TprocEmi> {
    static constexpr const char *Nome = "TprocEmi";
    static constexpr std::array<TMembroTabela, 3> Membros{{
        {"peNenhum", "0"}, {"peAplicEmpregador", "1"}, {"peAplicGoverno", "2"}}};
};
template <> struct TTabelaReinf<TtpInsc> {
    static constexpr const char *Nome = "TtpInsc";
    static constexpr std::array<TMembroTabela, 3> Membros{{
        {"tiCNPJ", "1"}, {"tiCPF", "2"}, {"tiCNO", "4"}}};
};
template <> struct TTabelaReinf<TIndRetificacao> {
    static constexpr const char *Nome = "TIndRetificacao";
    static constexpr std::array<TMembroTabela, 2> Membros{{
        {"trOriginal", "1"}, {"trRetificacao", "2"}}};
};
template <> struct TTabelaReinf<TtpSimNao> {
    static constexpr const char *Nome = "TtpSimNao";
    static constexpr std::array<TMembroTabela, 2> Membros{{{"tpSim", "S"}, {"tpNao", "N"}}};
};
template <> struct TTabelaReinf<TtpProc> {
    static constexpr const char *Nome = "TtpProc";
    static constexpr std::array<TMembroTabela, 2> Membros{{
        {"tpAdministrativo", "1"}, {"tpJudicial", "2"}}};
};
// The code of an operation is the name of the group that holds its content.
template <> struct TTabelaReinf<TTipoOperacao> {
    static constexpr const char *Nome = "TTipoOperacao";
    static constexpr std::array<TMembroTabela, 3> Membros{{
        {"toInclusao", "inclusao"}, {"toAlteracao", "alteracao"}, {"toExclusao", "exclusao"}}};
};
template <> struct TTabelaReinf<TVersaoReinf> {
    static constexpr const char *Nome = "TVersaoReinf";
    static constexpr std::array<TMembroTabela, 4> Membros{{
        {"v1_02_00", "1_02_00"}, {"v1_03_00", "1_03_00"}, {"v1_03_02", "1_03_02"}, {"v2_01_02", "2_01_02"}}};
};
// No XML code: a configuration value; the codes are the command line's words.
template <> struct TTabelaReinf<TContribuinte> {
    static constexpr const char *Nome = "TContribuinte";
    static constexpr std::array<TMembroTabela, 3> Membros{{
        {"tcPessoaJuridica", "juridica"}, {"tcOrgaoPublico", "orgao"}, {"tcPessoaFisica", "fisica"}}};
};
// The code of an event kind is its display code.
template <> struct TTabelaReinf<TTipoEvento> {
    static constexpr const char *Nome = "TTipoEvento";
    static constexpr std::array<TMembroTabela, 20> Membros{{
        {"teR1000", "R-1000"}, {"teR2099", "R-2099"}, {"teR1070", "R-1070"}, {"teR2010", "R-2010"},
        {"teR2020", "R-2020"}, {"teR2030", "R-2030"}, {"teR2040", "R-2040"}, {"teR2050", "R-2050"},
        {"teR2060", "R-2060"}, {"teR2070", "R-2070"}, {"teR2098", "R-2098"}, {"teR3010", "R-3010"},
        {"teR5001", "R-5001"}, {"teR5011", "R-5011"}, {"teR9000", "R-9000"}, {"teR4010", "R-4010"},
        {"teR4020", "R-4020"}, {"teR4040", "R-4040"}, {"teR4080", "R-4080"}, {"teR4099", "R-4099"}}};
};
// The code of a schema is its name: the enumerator without "sch".
template <> struct TTabelaReinf<TReinfSchema> {
    static constexpr const char *Nome = "TReinfSchema";
    static constexpr std::array<TMembroTabela, 25> Membros{{
        {"schevtInfoContribuinte", "evtInfoContribuinte"}, {"schevtFechamento", "evtFechamento"},
        {"schevtTabProcesso", "evtTabProcesso"}, {"schevtTomadorServicos", "evtTomadorServicos"},
        {"schevtPrestadorServicos", "evtPrestadorServicos"},
        {"schevtRecursoRecebidoAssociacao", "evtRecursoRecebidoAssociacao"},
        {"schevtRecursoRepassadoAssociacao", "evtRecursoRepassadoAssociacao"},
        {"schevtInfoProdRural", "evtInfoProdRural"}, {"schevtInfoCPRB", "evtInfoCPRB"},
        {"schevtPgtosDivs", "evtPgtosDivs"}, {"schevtReabreEvPer", "evtReabreEvPer"},
        {"schevtEspDesportivo", "evtEspDesportivo"}, {"schevtTotal", "evtTotal"},
        {"schevtTotalConsolid", "evtTotalConsolid"}, {"schevtExclusao", "evtExclusao"},
        {"schErro", "Erro"}, {"schConsultaLoteEventos", "ConsultaLoteEventos"},
        {"schEnvioLoteEventos", "EnvioLoteEventos"},
        {"sch4010PagtoBeneficiarioPF", "evt4010PagtoBeneficiarioPF"},
        {"sch4020PagtoBeneficiarioPJ", "evt4020PagtoBeneficiarioPJ"},
        {"sch4040PagtoBenefNaoIdentificado", "evt4040PagtoBenefNaoIdentificado"},
        {"sch4080RetencaoRecebimento", "evt4080RetencaoRecebimento"},
        {"sch4099FechamentoDirf", "evt4099FechamentoDirf"}, {"schevtRet", "evtRet"},
        {"schevtRetCons", "evtRetCons"}}};
};

// Display code of an event kind ("R-1000").
QString fTipoEventoParaStr(TTipoEvento tipo);
// The event element of a kind ("evtInfoContri").
QString fElementoEvento(TTipoEvento tipo);
// The schema of a kind: same ordinal for the first fifteen, the family's own for the
// withholdings, schErro otherwise.
TReinfSchema fTipoEventoParaSchema(TTipoEvento tipo);
// Schema name ("evtInfoContribuinte").
QString fNomeSchema(TReinfSchema schema);
// Layout version as text ("1_03_02") and as number (1.32; 2.1.2 is 2.12).
QString fVersaoReinfParaStr(TVersaoReinf versao);
double fVersaoReinfParaDbl(TVersaoReinf versao);
// The withholdings family (R-4010 to R-4099), which exists only from layout 2.1.2.
[[nodiscard]] bool fEventoRetencao(TTipoEvento tipo);
// Layout 2.1.2 or later: the asynchronous batch, R-2099 with evtAquis, R-1000's newer fields.
[[nodiscard]] bool fLeiaute2(TVersaoReinf versao);
// The namespace root under which the layout's schemas declare their namespaces.
inline constexpr auto ReinfSchemaNamespaceRaiz = "http://www.reinf.esocial.gov.br/schemas/";
