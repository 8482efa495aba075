/*
 * Holds, as compile-time string constants, the status codes and texts the local service writes
 * into its answers, and the code and text of every occurrence it can report. Batch answers, event
 * receipts and the HTTP answers of the asynchronous batch all draw on this one table, so a client
 * can match the codes as plain text. The processor's fOcorrencia appends its complement straight
 * after the description, so entries ending in ": " read as a label followed by the detail, while
 * the others stand alone.
 */
#pragma once

// Codes and texts of the answers of the local service, in one table. The batch status
// codes and the event return codes are those the export engine reads: an event return
// 0 is finished, 1 is an error, 2 waits for the query of the consolidated totals.
namespace ServicoReinf {

namespace StatusLote {
// Batch status as fProcessarLote sets it: 0 when every event was accepted, 1 when at least one
// event was refused, 401 when the batch itself was refused before any event was processed.
inline constexpr const char *Sucesso = "0";
inline constexpr const char *SucessoTexto = "Lote processado com sucesso.";
inline constexpr const char *ComErros = "1";
inline constexpr const char *ComErrosTexto = "Lote processado com eventos recusados.";
inline constexpr const char *Recusado = "401";
inline constexpr const char *RecusadoTexto = "Lote recusado.";
} // namespace StatusLote

namespace RetornoEvento {
// Event return codes. The processor answers 2 for an accepted event whose history decision marks
// it as waiting, so the client knows to query the consolidated totals by protocol.
inline constexpr const char *Sucesso = "0";
inline constexpr const char *SucessoTexto = "Sucesso.";
inline constexpr const char *Erro = "1";
inline constexpr const char *ErroTexto = "Evento recusado.";
inline constexpr const char *EmProcessamento = "2";
inline constexpr const char *EmProcessamentoTexto =
    "Fechamento recebido. Consulte os totais consolidados pelo protocolo de entrega.";
} // namespace RetornoEvento

// Both members point to string literals with static storage, so copies of this struct never
// dangle.
struct TCodigoOcorrencia
{
    const char *codigo;
    const char *descricao;
};

namespace Ocorrencia {
// Batch.
inline constexpr TCodigoOcorrencia LoteVersao{"401", "Versão do lote não aceita: "};
// Batch-level occurrences are raised before any event is looked at, so none of them leaves a
// receipt behind.
inline constexpr TCodigoOcorrencia LoteSchema{"402", "Lote em desacordo com o schema: "};
inline constexpr TCodigoOcorrencia LoteContribuintes{"403", "O lote contém eventos de contribuintes diferentes."};
inline constexpr TCodigoOcorrencia LoteVazio{"404", "O lote não contém eventos."};
// Events.
inline constexpr TCodigoOcorrencia Schema{"MS0001", "Evento em desacordo com o schema: "};
inline constexpr TCodigoOcorrencia Assinatura{"MS0002", "Assinatura do evento inválida: "};
inline constexpr TCodigoOcorrencia IdDiferente{"MS0003", "O identificador do evento difere do informado no lote."};
inline constexpr TCodigoOcorrencia IdRepetido{"MS0004", "Já foi recebido um evento com este identificador."};
inline constexpr TCodigoOcorrencia SemContribuinte{
    "MS0005", "O contribuinte não tem informações cadastrais (R-1000) vigentes no período."};
inline constexpr TCodigoOcorrencia PeriodoFechado{"MS0006", "O período de apuração está fechado."};
inline constexpr TCodigoOcorrencia PeriodoAberto{"MS0007", "O período de apuração não está fechado."};
inline constexpr TCodigoOcorrencia ReciboInexistente{
    "MS0008", "Recibo não encontrado para o contribuinte e o tipo de evento informados: "};
// MS0013 sits out of numeric order. Entries are reached by name, so their order here has no
// effect.
inline constexpr TCodigoOcorrencia SemEventosRetencao{
    "MS0013", "O fechamento das retenções exige algum evento da série R-4000 no período de apuração."};
inline constexpr TCodigoOcorrencia ContribuinteExiste{"MS0009", "O contribuinte já tem informações cadastrais."};
inline constexpr TCodigoOcorrencia TipoDesconhecido{"MS0010", "Tipo de evento não aceito: "};
inline constexpr TCodigoOcorrencia ProtocoloInexistente{
    "MS0011", "Protocolo de fechamento não encontrado para o contribuinte: "};
inline constexpr TCodigoOcorrencia VersaoDiferente{"MS0012", "A versão do evento difere da versão do lote: "};
inline constexpr TCodigoOcorrencia RegraLeiaute{"MS0030", "Evento em desacordo com as regras do leiaute: "};
// The processor answers this only in the asynchronous flow, for an Id already received whose
// stored hash equals the new one. The answer then carries the original receipt number.
inline constexpr TCodigoOcorrencia EventoJaRecebido{
    "MS0022", "Evento já recebido anteriormente; o recibo informado é o do evento original."};
// Asynchronous batch (HTTP answers).
inline constexpr TCodigoOcorrencia LoteNaoXml{"415", "O conteúdo enviado não é um XML (application/xml): "};
// From here on, the occurrences belong to the HTTP answers of the asynchronous batch and its
// queries. Codes such as 415 and 429 reuse HTTP status numbers.
inline constexpr TCodigoOcorrencia LoteMaisDe50{"MS0051", "O lote tem mais de 50 eventos."};
inline constexpr TCodigoOcorrencia LoteContribuinteDiferente{
    "MS0052", "O contribuinte do lote difere do contribuinte dos eventos."};
inline constexpr TCodigoOcorrencia ProtocoloMalFormado{"MS0060", "Protocolo mal formado: "};
inline constexpr TCodigoOcorrencia LoteInexistente{"MS0061", "Nenhum lote encontrado com o protocolo: "};
inline constexpr TCodigoOcorrencia ChaveInvalida{"MS0070", "Chave de consulta inválida: "};
inline constexpr TCodigoOcorrencia ErroInterno{"99", "Erro interno na EFD-Reinf. Identificador do erro: "};
inline constexpr TCodigoOcorrencia ExcessoConsultas{"429", "Excesso de consultas em sequência."};
} // namespace Ocorrencia

} // namespace ServicoReinf
