/*
 * Builds one R-2060 event for a staged row. T2060DAO reads the establishment group for the row's
 * company and period. The event is then appended to the component and given the next sequential,
 * its identification and the company's contributor data.
 */
#include "export/fontes/TExportacaoTab2060.h"

#include "data/login_state.h"
#include "export/fontes/RegrasFontesDados.h"
#include "export/fontes/TPreenchimentoComum.h"
#include "export/fontes/dao/T2060DAO.h"
#include "reinf/transmission/TCvxReinf.h"

#include <utility>

bool TExportacaoTab2060::fAddDadosTab2060(TCvxReinf &componente, const rExportacao &linha) const
{
    TideEstab estab = T2060DAO().Obter(linha.Empre, linha.Compe);
    const auto empresa = TPreenchimentoComum::fEmpresa(linha.Empre);

    TevtCPRB &evento = componente.Eventos().ReinfEventos.R2060.Add().evtCPRB();
    evento.Sequencial = RegrasFontesDados::fProximoSequencial();
    // perApur comes from the user's work period, not from the row's Compe.
    TPreenchimentoComum::pIdeEventoPeriodico(evento.ideEvento, linha, LoginState().CompetenciaAtual);
    TPreenchimentoComum::pIdeContri(evento.ideContri, *empresa);
    evento.infoCPRB.ideEstab = std::move(estab);
    return true;
}
