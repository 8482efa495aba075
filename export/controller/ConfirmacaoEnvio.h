#pragma once

#include <QString>

// The question asked before a window sends something to the tax authority, naming the
// event, the company and the period, so that a click on the wrong row or button is
// caught before it leaves ("Reabrir o período 06/2018 da empresa 0004?").
namespace ConfirmacaoEnvio {

enum class TAcao { Enviar, Alterar, Excluir, Incluir, Reabrir, FecharNovamente };

// competencia: the staged period ("201806"; another form is shown as it is).
[[nodiscard]] QString fPergunta(TAcao acao, int tabela, int empresa, const QString &competencia);

// The period as the questions and the workbench show it: "201806" as "06/2018" (a
// "2018-06" too); another form as it is.
[[nodiscard]] QString fPeriodoMostrado(const QString &competencia);

// The production question of every send ("ambiente oficial").
[[nodiscard]] QString fPerguntaProducao();

} // namespace ConfirmacaoEnvio
