/*
 * Fills one R-2010 event per staged row inside TPreenchimentoServicos::pPorLinha, which gets the
 * rows and `recusadas` and runs the lambda for each row. The provider data is read and passed to
 * pExigirNotas before Add, so a row stopped there leaves no event behind. Company records come
 * from one TEmpresasDoLote kept across the rows of the batch.
 */
#include "export/fontes/TExportacaoTab2010.h"

#include "data/login_state.h"
#include "export/fontes/RegrasFontesDados.h"
#include "export/fontes/TPreenchimentoComum.h"
#include "export/fontes/TPreenchimentoServicos.h"
#include "export/fontes/dao/T2010DAO.h"
#include "reinf/transmission/TCvxReinf.h"

#include <utility>

bool TExportacaoTab2010::fAddDadosTab2010(TCvxReinf &componente, const TArrExportacao &linhas,
                                          TLinhasRecusadas *recusadas) const
{
    const T2010DAO dao;
    TEmpresasDoLote empresas;
    TPreenchimentoServicos::pPorLinha(linhas, recusadas, [&](const rExportacao &linha) {
        // Read whole per row (nothing of the previous provider is carried over) and moved
        // into its event only once the row is known to be sent.
        TideEstabObra estab = dao.Obter(linha.Filia, linha.Codig, linha.Compe);
        TPreenchimentoServicos::pExigirNotas(estab.idePrestServ, linha,
                                             QStringLiteral("o prestador ") + QString::number(linha.Codig));
        const TTabGrEmpr *empresa = &empresas.fEmpresa(linha.Empre);

        TevtServTom &evento = componente.Eventos().ReinfEventos.R2010.Add().evtServTom();
        evento.Sequencial = RegrasFontesDados::fProximoSequencial();
        // The period identification is filled from the row and from the login's current
        // competence.
        TPreenchimentoComum::pIdeEventoPeriodico(evento.ideEvento, linha, LoginState().CompetenciaAtual);
        TPreenchimentoComum::pIdeContri(evento.ideContri, *empresa);
        evento.infoServTom.ideEstabObra = std::move(estab);
    });
    return true;
}
