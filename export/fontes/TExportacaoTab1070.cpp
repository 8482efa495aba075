/*
 * Builds one R-1070 event per staged row from the ERP process and its suspensions, read through
 * T1070DAO, and the company record, read through T1000DAO. Every read for a row happens before
 * that row's event is added, so a read that raises leaves only the events of earlier rows. Unknown
 * process, authorship and suspension codes become -1 cast to the enumeration.
 */
#include "export/fontes/TExportacaoTab1070.h"

#include "common/RotinasTexto.h"
#include "erp/T1000DAO.h"
#include "export/comum/UtilitariosExportacao.h"
#include "export/fontes/RegrasFontesDados.h"
#include "export/fontes/TPreenchimentoComum.h"
#include "export/fontes/T1070DAO.h"
#include "export/fontes/TInicioValidade.h"
#include "reinf/transmission/TCvxReinf.h"

namespace {

template <typename E>
E fSemValor()
{
    return static_cast<E>(-1);
}

} // namespace

TtpProc TExportacaoTab1070::fTipoProcesso(int tipop)
{
    switch (tipop) {
    case 1: return TtpProc::tpAdministrativo;
    case 2: return TtpProc::tpJudicial;
    default: return fSemValor<TtpProc>();
    }
}

TindAutoria TExportacaoTab1070::fAutoria(int autor)
{
    switch (autor) {
    case 1: return TindAutoria::taContribuinte;
    case 2: return TindAutoria::taOutraEntidade;
    default: return fSemValor<TindAutoria>();
    }
}

TindSusp TExportacaoTab1070::fIndicativoSuspensao(int indic)
{
    // Only the listed codes map; 2, 3 or 91, for example, give -1.
    switch (indic) {
    case 1: return TindSusp::siLiminarMandadoSeguranca;
    case 4: return TindSusp::siAntecipacaoTutela;
    case 5: return TindSusp::siLiminarMedidaCautelar;
    case 8: return TindSusp::siSentencaMandadoSegurancaFavoravelContribuinte;
    case 9: return TindSusp::siSentencaAcaoOrdinariaFavContribuinteConfirmadaPeloTRF;
    case 10: return TindSusp::siAcordaoTRFFavoravelContribuinte;
    case 11: return TindSusp::siAcordaoSTJRecursoEspecialFavoravelContribuinte;
    case 12: return TindSusp::siAcordaoSTFRecursoExtraordinarioFavoravelContribuinte;
    case 13: return TindSusp::siSentenca1instanciaNaoTransitadaJulgadoEfeitoSusp;
    case 90: return TindSusp::siDecisaoDefinitivaAFavorDoContribuinte;
    case 92: return TindSusp::siSemSuspensaoDaExigibilidade;
    default: return fSemValor<TindSusp>();
    }
}

bool TExportacaoTab1070::fAddDadosTab1070(TCvxReinf &componente, const TArrExportacao &linhas) const
{
    T1070DAO dao;
    const T1000DAO empresas;
    for (const rExportacao &linha : linhas) {
        const std::unique_ptr<TTabFpProc> processo = dao.ObterProcesso(linha.Empre, linha.Proce);
        // A process of an establishment keeps its suspensions under the establishment;
        // those under the head office count only when it has none of its own.
        const int dono = processo->EMPRE_PROC != 0 ? processo->EMPRE_PROC : linha.Empre;
        // The list is copied out of the DAO because the second call below refills the DAO's list,
        // the one the returned reference points to.
        QList<TTabFpSusp> suspensoes = dao.ObterListaSuspensoes(dono, linha.Proce);
        // Example: the process belongs to establishment 12 and the row's company is 1; with no
        // suspensions under 12, those of company 1 for the same number are used. When no process
        // was found its EMPRE_PROC is empty, the owner is the row's company and no second read
        // happens.
        if (suspensoes.isEmpty() && dono != linha.Empre)
            suspensoes = dao.ObterListaSuspensoes(linha.Empre, linha.Proce);
        const std::unique_ptr<TTabGrEmpr> empresa = empresas.Obter(linha.Empre);

        TevtTabProcesso &e = componente.Eventos().ReinfEventos.R1070.Add().evtTabProcesso();
        e.Sequencial = RegrasFontesDados::fProximoSequencial();
        TPreenchimentoComum::pIdeEvento(e.ideEvento, linha);
        TPreenchimentoComum::pIdeContri(e.ideContri, *empresa);
        e.ModoLancamento = UtilitariosExportacao::GetTipoOperacao(linha.Opera);

        TideProcesso &ide = e.infoProcesso.ideProcesso;
        // The start of validity comes from TInicioValidade for event 1070. An alteration also
        // writes the row's period, formatted, as the new validity.
        ide.IniValid = TInicioValidade(linha, 1070).fRetornarInicioValidade();
        if (e.ModoLancamento == TTipoOperacao::toAlteracao)
            e.infoProcesso.novaValidade().IniValid = UtilitariosExportacao::fCompeFormatada(linha.Compe);
        ide.tpProc = fTipoProcesso(processo->TIPOP_PROC);
        ide.nrProc = processo->NUMER_PROC;
        ide.indAutoria = fAutoria(processo->AUTOR_PROC);
        // The judicial group is created only when the court number is above zero. A municipality
        // code that is not numeric is written as 0.
        if (processo->VARAP_PROC > 0) {
            TdadosProcJud &judicial = ide.DadosProcJud();
            judicial.UfVara = processo->TABGRMUNI->ESTAD_MUNI;
            bool numerico = false;
            const int municipio = QString(processo->TABGRMUNI->CDRAI_MUNI).toInt(&numerico);
            judicial.codMunic = numerico ? municipio : 0;
            judicial.idVara = fStrZero(processo->VARAP_PROC, 2);
        }
        for (const TTabFpSusp &s : suspensoes) {
            TinfoSuspCollectionItem &item = ide.infoSusp.Add();
            item.codSusp = s.CODIG_SUSP;
            item.indSusp = fIndicativoSuspensao(s.INDIC_SUSP);
            // Only the date part of the decision is kept. The deposit is yes only for exactly "S",
            // so "s" or " S" count as no.
            item.dtDecisao = s.DATAS_SUSP.date();
            item.indDeposito = QString(s.DEPOS_SUSP) == QStringLiteral("S") ? TtpSimNao::tpSim : TtpSimNao::tpNao;
        }
    }
    return true;
}
