/*
 * Fills one R-2020 event per staged row inside TPreenchimentoServicos::pPorLinha, which gets the
 * rows and `recusadas` and runs the lambda for each row. The client data is read and passed to
 * pExigirNotas before Add, so a row stopped there leaves no event behind. Company records come
 * from one TEmpresasDoLote kept across the rows of the batch.
 */
#include "export/fontes/TExportacaoTab2020.h"

#include "data/login_state.h"
#include "export/fontes/RegrasFontesDados.h"
#include "export/fontes/TPreenchimentoComum.h"
#include "export/fontes/TPreenchimentoServicos.h"
#include "export/fontes/dao/T2020DAO.h"
#include "reinf/transmission/TCvxReinf.h"

#include <utility>

bool TExportacaoTab2020::fAddDadosTab2020(TCvxReinf &componente, const TArrExportacao &linhas,
                                          TLinhasRecusadas *recusadas) const
{
    const T2020DAO dao;
    TEmpresasDoLote empresas;
    TPreenchimentoServicos::pPorLinha(linhas, recusadas, [&](const rExportacao &linha) {
        // Read whole per row (nothing of the previous client is carried over) and moved
        // into its event only once the row is known to be sent.
        TideEstabPrest estab = dao.Obter(linha.Filia, linha.Codig, linha.Compe);
        TPreenchimentoServicos::pExigirNotas(estab.ideTomador, linha,
                                             QStringLiteral("o tomador ") + QString::number(linha.Codig));
        const TTabGrEmpr *empresa = &empresas.fEmpresa(linha.Empre);

        TevtServPrest &evento = componente.Eventos().ReinfEventos.R2020.Add().evtServPrest();
        evento.Sequencial = RegrasFontesDados::fProximoSequencial();
        TPreenchimentoComum::pIdeEventoPeriodico(evento.ideEvento, linha, LoginState().CompetenciaAtual);
        // Unlike R-2010, the contributor group here is filled by pIdeContriCNPJ.
        TPreenchimentoComum::pIdeContriCNPJ(evento.ideContri, *empresa);
        evento.infoServPrest.ideEstabPrest = std::move(estab);
    });
    return true;
}
