#include "export/adicionar/TBaseAddDadosExportacaoDAO.h"

#include "common/IProgresso.h"
#include "export/adicionar/EAdicaoDados.h"
#include "export/adicionar/TAddDadosExportacaoTabEventosDAO.h"

TBaseAddDadosExportacaoDAO::TBaseAddDadosExportacaoDAO(QDate hoje)
    : m_hoje(hoje)
{
}

int TBaseAddDadosExportacaoDAO::pAddDadoTab(IProgresso &progresso, int nTabela)
{
    FTabela = nTabela;
    const auto operacao = TAddDadosExportacaoTabEventosDAO::fOperacao(QStringLiteral("pR") + QString::number(nTabela));
    if (!operacao)
        throw EAdicaoDados(QStringLiteral("Função não localizada!"));
    TAddDadosExportacaoTabEventosDAO eventos(progresso, m_hoje);
    const int adicionadas = (eventos.*operacao)();
    progresso.pPosicao(++m_passos);
    progresso.pProcessarEventos();
    return adicionadas;
}
