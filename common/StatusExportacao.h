#pragma once

#include <QString>

// Transmission status of a staged row, stored as its ordinal.
enum class TStatusExportacao { Nenhum = 0, Erro = 1, Aguardando = 2, Consultar = 3, Finalizado = 4 };

// Last transmission step of a staged row, stored as its ordinal.
enum class TFluxoExportacao { SemOperacao = 0, EnvioLote = 1, RetornoEventos = 2 };

// 0 Finalizado, 1 Erro, 2 Aguardando, 3 Consultar, anything else Nenhum.
TStatusExportacao fStatusDoRetorno(int cdRetorno);
// The status of a return text: its cdRetorno read with "0" in front, so a return
// without one counts as 0 (Finalizado); a code that is not a number gives Nenhum.
TStatusExportacao fStatusDoXMLRetorno(const QString &retorno);
// The status of an answer that is written over a row: "Finalizado" only with a
// cdRetorno 0 that was read and a receipt; an answer without a readable cdRetorno, or
// a 0 without a receipt, is not a result at all, so the row waits (Aguardando) to be
// looked up before it is sent again.
TStatusExportacao fStatusDoRetornoLido(const QString &retorno, const QString &recibo);
// Whether the answer says something: a cdRetorno of a known code, and a receipt with a 0.
bool fRetornoLegivel(const QString &retorno, const QString &recibo);

QString fDescricaoFluxo(TFluxoExportacao fluxo);
QString fNomeStatusExportacao(TStatusExportacao status);
