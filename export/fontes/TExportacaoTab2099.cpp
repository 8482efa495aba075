/*
 * Appends one R-2099 closing per staged row. T2099DAO reads the closing information for the row's
 * company, Apura and period. The event gets its sequential, identification and contributor, and
 * the company's TABGREMP2 record supplies the person responsible.
 */
#include "export/fontes/TExportacaoTab2099.h"

#include "common/RotinasTexto.h"
#include "export/fontes/RegrasFontesDados.h"
#include "export/fontes/TPreenchimentoComum.h"
#include "export/fontes/dao/T2099DAO.h"
#include "reinf/transmission/TCvxReinf.h"

#include <utility>

bool TExportacaoTab2099::fAddDadosTab2099(TCvxReinf &componente, const TArrExportacao &linhas) const
{
    T2099DAO dao;
    TEmpresasDoLote empresas;
    for (const rExportacao &linha : linhas) {
        const TTabGrEmpr *empresa = &empresas.fEmpresa(linha.Empre);
        // The company and Apura codes reach the DAO as decimal text, so company 12 is passed as
        // "12".
        TinfoFech fech = dao.Obter(QString::number(linha.Empre), QString::number(linha.Apura), linha.Compe);

        TevtFechaEvPer &evento = componente.Eventos().ReinfEventos.R2099.Add().evtFechaEvPer();
        evento.Sequencial = RegrasFontesDados::fProximoSequencial();
        TPreenchimentoComum::pIdeEventoPeriodico(evento.ideEvento, linha, linha.Compe);
        TPreenchimentoComum::pIdeContri(evento.ideContri, *empresa);

        const TTabGrEmp2 &contato = *empresa->TABGREMP2;
        evento.ideRespInf.nmResp = contato.NOMCT_EMP2;
        evento.ideRespInf.cpfResp = contato.CPFCT_EMP2;
        // Only the digits of the phone number are kept.
        evento.ideRespInf.telefone = fSomenteNumeros(contato.FIXCT_EMP2);
        evento.ideRespInf.email = contato.EMACT_EMP2;
        evento.infoFech = std::move(fech);
    }
    return true;
}
