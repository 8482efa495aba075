#include "export/fontes/TExportacaoTab2010.h"

#include "data/login_state.h"
#include "export/fontes/MapeamentosReinf.h"
#include "export/fontes/RegrasFontesDados.h"
#include "export/fontes/TPreenchimentoComum.h"
#include "export/fontes/TPreenchimentoServicos.h"
#include "export/fontes/dao/T2010DAO.h"
#include "reinf/transmission/TCvxReinf.h"

bool TExportacaoTab2010::fAddDadosTab2010(TCvxReinf &componente, const TArrExportacao &linhas,
                                          TLinhasRecusadas *recusadas) const
{
    const T2010DAO dao;
    TEmpresasDoLote empresas;
    TPreenchimentoServicos::pPorLinha(linhas, recusadas, [&](const rExportacao &linha) {
        // A fresh record per row: nothing of the previous provider is carried over.
        r_Reinf_R2010 registro;
        dao.Obter(linha.Filia, linha.Codig, linha.Compe, registro);
        TPreenchimentoServicos::pExigirNotas(registro, linha,
                                             QStringLiteral("o prestador ") + QString::number(linha.Codig));
        const TTabGrEmpr *empresa = &empresas.fEmpresa(linha.Empre);

        TevtServTom &evento = componente.Eventos().ReinfEventos.R2010.Add().evtServTom();
        evento.Sequencial = RegrasFontesDados::fProximoSequencial();
        TPreenchimentoComum::pIdeEventoPeriodico(evento.ideEvento, linha, LoginState().CompetenciaAtual);
        TPreenchimentoComum::pIdeContri(evento.ideContri, *empresa);

        TideEstabObra &estab = evento.infoServTom.ideEstabObra;
        estab.tpInscEstab = MapeamentosReinf::fTipoInscricaoEstab(registro.tpInscEstab);
        estab.nrInscEstab = registro.nrInscEstab;
        estab.indObra = MapeamentosReinf::fIndicadorObra(registro.indObra);
        estab.idePrestServ.cnpjPrestador = registro.cnpjPrestador;
        estab.idePrestServ.indCPRB = MapeamentosReinf::fIndicadorCPRB(registro.indCPRB);
        TPreenchimentoServicos::pTotaisENotas(estab.idePrestServ, registro);
    });
    return true;
}
