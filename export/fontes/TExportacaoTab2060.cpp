#include "export/fontes/TExportacaoTab2060.h"

#include "data/login_state.h"
#include "export/controller/UtilitariosExportacao.h"
#include "export/fontes/MapeamentosReinf.h"
#include "export/fontes/RegrasFontesDados.h"
#include "export/fontes/TPreenchimentoComum.h"
#include "export/fontes/dao/T2060DAO.h"
#include "reinf/transmission/TCvxReinf.h"

bool TExportacaoTab2060::fAddDadosTab2060(TCvxReinf &componente, const rExportacao &linha) const
{
    const r_Reinf_R2060 registro = T2060DAO().Obter(linha.Empre, linha.Compe);
    const auto empresa = TPreenchimentoComum::fEmpresa(linha.Empre);

    TevtCPRB &evento = componente.Eventos().ReinfEventos.R2060.Add().evtCPRB();
    evento.Sequencial = RegrasFontesDados::fProximoSequencial();
    TPreenchimentoComum::pIdeEventoPeriodico(evento.ideEvento, linha, LoginState().CompetenciaAtual);
    TPreenchimentoComum::pIdeContri(evento.ideContri, *empresa);

    TideEstab &estab = evento.infoCPRB.ideEstab;
    estab.tpInscEstab = MapeamentosReinf::fTipoInscricaoCPRB(registro.tpInscEstab);
    estab.nrInscEstab = registro.nrInscEstab;
    estab.vlrRecBrutaTotal = registro.vlrRecBrutaTotal;
    estab.vlrCPApurTotal = registro.vlrCPApurTotal;
    estab.vlrCPRBSuspTotal = registro.vlrCPRBSuspTotal;
    for (const r_Reinf_tipoCod_R2060 &cod : registro.tipoCod) {
        TtipoCodCollectionItem &item = estab.tipoCod.Add();
        item.codAtivEcon = cod.codAtivEcon;
        item.vlrRecBrutaAtiv = cod.vlrRecBrutaAtiv;
        item.vlrExcRecBruta = cod.vlrExcRecBruta;
        item.vlrAdicRecBruta = cod.vlrAdicRecBruta;
        item.vlrBcCPRB = cod.vlrBcCPRB;
        item.vlrCPRBapur = cod.vlrCPRBapur;
        if (!cod.tpAjuste.trimmed().isEmpty()) {
            TtipoAjusteCollectionItem &ajuste = item.tipoAjuste.Add();
            ajuste.tpAjuste = MapeamentosReinf::fTipoAjuste(cod.tpAjuste);
            ajuste.codAjuste = MapeamentosReinf::fCodigoAjuste(cod.codAjuste);
            ajuste.vlrAjuste = cod.vlrAjuste;
            // The layout requires both: the adjustment is the difference between the
            // guide's operation value and its base, in the guide's own period (a
            // reduction for cancelled sales, an addition when the base is higher).
            ajuste.descAjuste = cod.tpAjuste == u"0" ? QStringLiteral("Vendas canceladas")
                                                      : QStringLiteral("Acréscimo da base");
            ajuste.dtAjuste = UtilitariosExportacao::fCompeFormatada(linha.Compe);
        }
    }
    return true;
}
