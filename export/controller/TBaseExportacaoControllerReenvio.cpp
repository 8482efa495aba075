// Rows whose post may have been received and whose answer is missing: looked up by their
// event's key before they are offered for sending again, from the windows as from the
// command line.
#include "export/controller/TBaseExportacaoController.h"

#include "erp/Parametros.h"
#include "export/controller/TConsultaAssincrona.h"
#include "export/controller/TServicoAssincronoRest.h"
#include "export/controller/TVerificacaoPorChave.h"
#include "export/comum/UtilitariosExportacao.h"
#include "export/staging/TExportacaoAssincronaDAO.h"
#include "reinf/transmission/TCvxReinf.h"

#include <tuple>

int TBaseExportacaoController::fMinutosReserva()
{
    bool ok = false;
    const int minutos = fObterParametro(QStringLiteral("EXEN"), QStringLiteral("01"), QStringLiteral("0")).toInt(&ok);
    return ok && minutos >= 0 ? minutos : 10;
}

bool TBaseExportacaoController::fVerificarPorChave(int tabela, const QList<rConsulta> &consultas, bool reenvioEscolhido)
{
    // One look-up per company, environment and period of the rows given.
    QList<std::tuple<int, int, QString>> grupos;
    const bool porCompetencia = UtilitariosExportacao::fConsultarPorCompetencia(tabela);
    for (const rConsulta &c : consultas) {
        const auto g = std::make_tuple(c.Empre, c.Ambie, porCompetencia ? c.Compe.trimmed() : QString());
        if (!grupos.contains(g))
            grupos << g;
    }
    const bool assincrono = fLeiauteAssincrono();
    const TExportacaoAssincronaDAO dao;
    bool resultado = true;
    for (const auto &[empresa, ambiente, competencia] : grupos) {
        // On 1.03 only a closing has a protocol to query; every other waiting row is found
        // by its key, with or without a protocol.
        const TArrLinhasAguardando linhas =
            dao.fLinhasAguardando(tabela, ambiente, empresa, competencia, assincrono || tabela == 2099);
        if (linhas.isEmpty())
            continue;
        TCvxReinf componente;
        if (!fPrepararConsulta(componente, empresa)) {
            resultado = false;
            continue;
        }
        const std::unique_ptr<IServicoAssincrono> servico = fCriarServicoAssincrono(componente, *FPBCarregamento);
        if (assincrono)
            resultado = TConsultaAssincrona(tabela, *servico).fConsultarPorChave(componente, linhas) && resultado;
        else
            resultado = TVerificacaoPorChave(tabela, *servico, fMinutosReserva(), reenvioEscolhido).fVerificar(linhas)
                        && resultado;
    }
    return resultado;
}

bool TBaseExportacaoController::fLiberarAguardandoParaReenvio(int tabela, const rDadosSoap &dados)
{
    FTabela = tabela;
    QList<rConsulta> consultas = dados.aConsulta;
    for (const rExportacao &e : dados.aExportacao) {
        rConsulta c;
        c.Empre = e.Empre;
        c.Ambie = e.Ambie;
        c.Compe = e.Compe;
        consultas << c;
    }
    FConsultar = true;
    const bool resultado = fVerificarPorChave(tabela, consultas, true);
    FConsultar = false;
    return resultado;
}
