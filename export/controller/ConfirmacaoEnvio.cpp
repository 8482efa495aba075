/*
 * Builds the confirmation questions, with the period formatted by fPeriodoMostrado and the company
 * code padded to four digits.
 */
#include "export/controller/ConfirmacaoEnvio.h"

namespace ConfirmacaoEnvio {

QString fPeriodoMostrado(const QString &competencia)
{
    const QString c = competencia.trimmed();
    // "201806" gives "06/2018"; "000000" fails toInt() > 0 and is shown as it is.
    if (c.size() == 6 && c.toInt() > 0)
        return c.mid(4, 2) + QLatin1Char('/') + c.left(4);
    if (c.size() == 7 && c.at(4) == QLatin1Char('-'))
        return c.mid(5, 2) + QLatin1Char('/') + c.left(4);
    return c;
}

QString fPergunta(TAcao acao, int tabela, int empresa, const QString &competencia)
{
    // Company 4 becomes "0004".
    const QString codigo = QStringLiteral("%1").arg(empresa, 4, 10, QLatin1Char('0'));
    const QString periodo = fPeriodoMostrado(competencia);
    switch (acao) {
    // The questions for reopening and for closing again name no event.
    case TAcao::Reabrir:
        return QStringLiteral("Reabrir o período %1 da empresa %2?").arg(periodo, codigo);
    case TAcao::FecharNovamente:
        return QStringLiteral("Fechar novamente o período %1 da empresa %2?").arg(periodo, codigo);
    case TAcao::Enviar:
    case TAcao::Alterar:
    case TAcao::Excluir:
    case TAcao::Incluir:
        break;
    }
    const QString verbo = acao == TAcao::Alterar   ? QStringLiteral("Alterar")
                          : acao == TAcao::Excluir ? QStringLiteral("Excluir")
                          : acao == TAcao::Incluir ? QStringLiteral("Incluir")
                                                   : QStringLiteral("Enviar");
    // A blank period drops the clause: for example, Incluir, 2010, 4 and "" give "Incluir o evento
    // R-2010 da empresa 0004?".
    const QString periodoTexto = periodo.isEmpty() ? QString() : QStringLiteral(", período %1").arg(periodo);
    // The chained arg calls fill %1, then %2, then %3 and %4 together.
    return QStringLiteral("%1 o evento R-%2 da empresa %3%4?").arg(verbo).arg(tabela).arg(codigo, periodoTexto);
}

QString fPerguntaProducao()
{
    return QStringLiteral("Você deseja realmente enviar os dados no ambiente oficial?");
}

} // namespace ConfirmacaoEnvio
