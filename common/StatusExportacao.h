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

QString fDescricaoFluxo(TFluxoExportacao fluxo);
QString fNomeStatusExportacao(TStatusExportacao status);
