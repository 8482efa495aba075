/*
 * Dispatches an event number to its pass. "pR" plus the number is looked up among the general
 * passes, then among the withholding ones. The pass runs on a TAddDadosRetencoesDAO, which also
 * inherits the general passes.
 */
#include "export/adicionar/TBaseAddDadosExportacaoDAO.h"

#include "common/IProgresso.h"
#include "export/adicionar/EAdicaoDados.h"
#include "export/adicionar/TAddDadosExportacaoTabEventosDAO.h"
#include "export/adicionar/TAddDadosRetencoesDAO.h"

TBaseAddDadosExportacaoDAO::TBaseAddDadosExportacaoDAO(QDate hoje)
    : m_hoje(hoje)
{
}

int TBaseAddDadosExportacaoDAO::pAddDadoTab(IProgresso &progresso, int nTabela)
{
    FTabela = nTabela;
    const QString nome = QStringLiteral("pR") + QString::number(nTabela);
    const auto operacao = TAddDadosExportacaoTabEventosDAO::fOperacao(nome);
    const auto retencao = TAddDadosRetencoesDAO::fOperacao(nome);
    if (!operacao && !retencao)
        throw EAdicaoDados(QStringLiteral("Função não localizada!"));
    TAddDadosRetencoesDAO eventos(progresso, m_hoje);
    const int adicionadas = operacao ? (eventos.*operacao)() : (eventos.*retencao)();
    // Reached only when the pass returns, so a thrown pass leaves the progress where it was.
    progresso.pPosicao(++m_passos);
    progresso.pProcessarEventos();
    return adicionadas;
}
