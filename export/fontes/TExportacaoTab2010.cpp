#include "export/fontes/TExportacaoTab2010.h"

#include "data/login_state.h"
#include "export/fontes/MapeamentosReinf.h"
#include "export/fontes/RegrasFontesDados.h"
#include "export/fontes/TPreenchimentoComum.h"
#include "export/fontes/TPreenchimentoServicos.h"
#include "export/fontes/dao/T2010DAO.h"
#include "reinf/transmission/TCvxReinf.h"

bool TExportacaoTab2010::fAddDadosTab2010(TCvxReinf &componente, const TArrExportacao &linhas) const
{
    const T2010DAO dao;
    r_Reinf_R2010 registro;
    TEmpresasDoLote empresas;
    for (const rExportacao &linha : linhas) {
        dao.Obter(linha.Filia, linha.Codig, linha.Compe, registro);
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
    }
    return true;
}
