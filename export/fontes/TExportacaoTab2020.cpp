#include "export/fontes/TExportacaoTab2020.h"

#include "data/login_state.h"
#include "export/fontes/MapeamentosReinf.h"
#include "export/fontes/RegrasFontesDados.h"
#include "export/fontes/TPreenchimentoComum.h"
#include "export/fontes/TPreenchimentoServicos.h"
#include "export/fontes/dao/T2020DAO.h"
#include "reinf/transmission/TCvxReinf.h"

bool TExportacaoTab2020::fAddDadosTab2020(TCvxReinf &componente, const TArrExportacao &linhas,
                                          TLinhasRecusadas *recusadas) const
{
    const T2020DAO dao;
    TEmpresasDoLote empresas;
    TPreenchimentoServicos::pPorLinha(linhas, recusadas, [&](const rExportacao &linha) {
        // A fresh record per row: nothing of the previous client is carried over.
        r_Reinf_R2020 registro;
        dao.Obter(linha.Filia, linha.Codig, linha.Compe, registro);
        TPreenchimentoServicos::pExigirNotas(registro, linha,
                                             QStringLiteral("o tomador ") + QString::number(linha.Codig));
        const TTabGrEmpr *empresa = &empresas.fEmpresa(linha.Empre);

        TevtServPrest &evento = componente.Eventos().ReinfEventos.R2020.Add().evtServPrest();
        evento.Sequencial = RegrasFontesDados::fProximoSequencial();
        TPreenchimentoComum::pIdeEventoPeriodico(evento.ideEvento, linha, LoginState().CompetenciaAtual);
        TPreenchimentoComum::pIdeContriCNPJ(evento.ideContri, *empresa);

        TideEstabPrest &estab = evento.infoServPrest.ideEstabPrest;
        estab.tpInscEstabPrest = MapeamentosReinf::fTipoInscricaoEstab(registro.tpInscEstab);
        estab.nrInscEstabPrest = registro.nrInscEstab;
        estab.ideTomador.tpInscTomador = TtpInsc::tiCNPJ;
        estab.ideTomador.nrInscTomador = registro.cnpjTomador;
        TPreenchimentoServicos::pTotaisENotas(estab.ideTomador, registro);
    });
    return true;
}
