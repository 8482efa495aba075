// Storing what a component reports, and the query of protocols.
#include "export/controller/TBaseExportacaoController.h"

#include "common/IProgresso.h"
#include "common/Mensagens.h"
#include "common/RotinasTexto.h"
#include "common/RotinasXmlTexto.h"
#include "erp/DireitosEmpresas.h"
#include "export/controller/TDivisaoLoteEventos.h"
#include "export/validacao/TTraduzirMensagem.h"
#include "reinf/transmission/TCvxReinf.h"

namespace {

bool fLinhaALinha(int tabela) { return tabela == 1000 || tabela == 2060; }

} // namespace

void TBaseExportacaoController::pTransmissaoExportacao(const QString &xml, TEventosReinf tipo)
{
    FOperacao = TTipoOperacaoInterno::tpExportar;
    // One commit for the whole phase: the batch as posted is in the database, with
    // every row, before the post starts.
    TGrupoGravacoes grupo;
    if (fLinhaALinha(FTabela))
        pGravarXmlBanco(xml, tipo);
    else
        pGravarXmlBancoEmVariosRegistros(xml, tipo);
}

// A write the database refuses is shown by the DAO with its warning and does not stop
// the send, so the results of the writes below are not looked at again here. Each row
// gets one statement per phase.
void TBaseExportacaoController::pGravarXmlBanco(const QString &xml, TEventosReinf tipo)
{
    const rTransmissao &t = FTransmissao;
    switch (tipo) {
    case TEventosReinf::erEnvioLote:
        static_cast<void>(FDao.pSalvarEnvioDoLote(xml, t));
        break;
    case TEventosReinf::erRetornoLote:
        static_cast<void>(FDao.pSalvarRetornoDoLote(xml, t));
        break;
    case TEventosReinf::erEnvioConsulta:
        static_cast<void>(FDao.pSalvarFluxo(TFluxoExportacao::RetornoEventos, t));
        break;
    case TEventosReinf::erRetornoConsulta:
        static_cast<void>(FDao.pSalvarRetornoDaConsulta(xml, xml, t));
        break;
    }
}

// Each row stores the batch's envelope with its own event only. The rows are the events
// of the batch in order (the data source adds one event per row); in a return each
// row's event is the one answering the event id its row was sent with, or, when the
// answer does not name it, the one at its row's place.
void TBaseExportacaoController::pGravarXmlBancoEmVariosRegistros(const QString &xml, TEventosReinf tipo)
{
    const TArrExportacao linhas = FTransmissao.aExportacoes;
    if (tipo == TEventosReinf::erEnvioConsulta || tipo == TEventosReinf::erRetornoConsulta) {
        for (const rExportacao &linha : linhas) {
            FTransmissao.Exportacao = linha;
            pGravarXmlBanco(xml, tipo);
        }
        return;
    }
    const TDivisaoLoteEventos divisao(xml);
    if (!divisao.fTemLista() && linhas.size() > 1)
        pMostrarAviso(QStringLiteral("Nó do \"fRemovePrimeiraTagEventoNoXML\" não encontrado !"));
    if (tipo == TEventosReinf::erEnvioLote) {
        FIdsLote.clear();
        for (qsizetype i = 0; i < linhas.size(); ++i)
            FIdsLote << divisao.fId(i);
    }
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        qsizetype evento = i;
        if (tipo == TEventosReinf::erRetornoLote) {
            const qsizetype pelaId = divisao.fIndiceDoId(FIdsLote.value(i));
            if (pelaId >= 0)
                evento = pelaId;
        }
        FTransmissao.Exportacao = linhas.at(i);
        pGravarXmlBanco(divisao.fParte(evento), tipo);
    }
}

bool TBaseExportacaoController::fConsultarDados(int tabela, const rDadosSoap &pedidos)
{
    rDadosSoap dados = pedidos;
    const bool permitidas = TDireitosEmpresas().fFiltrar(dados.aConsulta, QStringLiteral("consultados"));
    if (fLeiauteAssincrono())
        return fConsultarDadosAssincrono(tabela, dados) && permitidas;
    FTabela = tabela;
    IProgresso &barra = *FPBCarregamento;
    barra.pPosicao(0);
    barra.pMaximo(int(dados.aConsulta.size()));
    bool resultado = true;
    int passo = 0;
    for (const rConsulta &consulta : dados.aConsulta) {
        if (fPreenchido(consulta.Proto))
            resultado = fConsultarDadosProtocolo(consulta) && resultado;
        barra.pPosicao(++passo);
        barra.pProcessarEventos();
    }
    barra.pPosicao(0);
    return resultado && permitidas;
}

bool TBaseExportacaoController::fConsultarDadosProtocolo(const rConsulta &consulta)
{
    FTransmissao = rTransmissao();
    FTransmissao.nTabela = FTabela;
    FTransmissao.Consulta.Proto = consulta.Proto;
    FConsultar = true;
    bool resultado = true;
    {
        TCvxReinf componente;
        pConectar(componente, true);
        try {
            pConfigurarComponente(componente, consulta.Empre, true);
            resultado = componente.Consultar(consulta.Proto.trimmed());
        } catch (const std::exception &erro) {
            pMostrarErro(TTraduzirMensagem().fTraduzirMsgErro(erro, FTabela));
            resultado = false;
        }
    }
    FConfigurador.SetConsultar(false);
    FConsultar = false;
    return resultado;
}

void TBaseExportacaoController::pTransmissaoConsultar(const QString &xml, TEventosReinf tipo)
{
    FOperacao = TTipoOperacaoInterno::tpConsultar;
    const QString protocolo = FTransmissao.Consulta.Proto;
    const rArrTransmissao linhas = FDao.fPegarTodosRegistrosComMesmoProtocolo(protocolo, FTabela);
    TGrupoGravacoes grupo;
    for (const rTransmissao &linha : linhas) {
        FTransmissao = linha;
        FTransmissao.nTabela = FTabela;
        FTransmissao.Consulta.Proto = protocolo;
        if (fLinhaALinha(FTabela) || tipo != TEventosReinf::erRetornoConsulta)
            pGravarXmlBanco(xml, tipo);
        else
            pGravarXmlBancoConsulta(xml, tipo, linha.Consulta.Event);
    }
}

QString TBaseExportacaoController::fParteDoEvento(const QString &resposta, const QString &evento)
{
    QString copia = resposta;
    for (;;) {
        const QString conteudo = fValorTagXML(QStringLiteral("evento"), copia);
        if (conteudo.isEmpty())
            return resposta;
        const QString reinf = fValorTagXML(QStringLiteral("Reinf"), conteudo);
        if (fPreenchido(reinf)) {
            QString id = fValorAtributoXML(QStringLiteral("retornoEvento"), QStringLiteral("Id"), reinf);
            if (id.isEmpty())
                id = fValorAtributoXML(QStringLiteral("retornoEvento"), QStringLiteral("id"), reinf);
            if (id == evento)
                return reinf;
        }
        const qsizetype p = copia.indexOf(QLatin1String("<evento"));
        if (p < 0)
            return resposta;
        copia.replace(p, 7, QStringLiteral("<e-v-e-n-t-o"));
    }
}

void TBaseExportacaoController::pGravarXmlBancoConsulta(const QString &xml, TEventosReinf tipo, const QString &evento)
{
    pGravarRetornoConsulta(xml, fParteDoEvento(xml, evento), tipo);
}

void TBaseExportacaoController::pGravarRetornoConsulta(const QString &resposta, const QString &parte,
                                                       TEventosReinf tipo)
{
    if (tipo != TEventosReinf::erRetornoLote && tipo != TEventosReinf::erRetornoConsulta)
        return;
    static_cast<void>(FDao.pSalvarRetornoDaConsulta(resposta, parte, FTransmissao));
}
