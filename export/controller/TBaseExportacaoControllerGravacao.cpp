// Storing what a component reports, and the query of protocols.
#include "export/controller/TBaseExportacaoController.h"

#include "common/IProgresso.h"
#include "common/Mensagens.h"
#include "common/RotinasTexto.h"
#include "common/RotinasXmlTexto.h"
#include "erp/DireitosEmpresas.h"
#include "export/controller/TDivisaoLoteEventos.h"
#include "export/staging/DescricaoEventos.h"
#include "export/staging/LeituraRetornoStaging.h"
#include "export/staging/TReservaEnvioDAO.h"
#include "export/validacao/TTraduzirMensagem.h"
#include "reinf/documents/ECvxReinfException.h"
#include "reinf/transmission/TCvxReinf.h"

namespace {

using DescricaoEventos::fLinhaALinha;

// A batch answer whose status (read from it) refuses the whole batch: nothing of it
// was received.
bool fLoteRecusadoNaResposta(const QString &resposta)
{
    bool ok = false;
    const int status = fValorTagXML(QStringLiteral("cdStatus"), resposta).trimmed().toInt(&ok);
    return ok && status >= 100;
}

} // namespace

void TBaseExportacaoController::pTransmissaoExportacao(const QString &xml, TEventosReinf tipo)
{
    FOperacao = TTipoOperacaoInterno::tpExportar;
    // One commit for the whole phase: the batch as posted is in the database, with
    // every row, before the post starts. A phase that could not be stored raises: before
    // the post it stops the post; after it, the rows stay waiting as stored before it.
    if (tipo == TEventosReinf::erRetornoLote)
        FLoteRecusado = fLoteRecusadoNaResposta(xml);
    TGrupoGravacoes grupo;
    const bool gravado = fLinhaALinha(FTabela) ? fGravarXmlBanco(xml, tipo) : fGravarXmlBancoEmVariosRegistros(xml, tipo);
    if (!grupo.fConcluir() || !gravado) {
        if (tipo == TEventosReinf::erEnvioLote)
            throw ECvxReinfException(QStringLiteral("O lote não foi gravado no banco de dados e por isso não foi enviado."));
        if (tipo == TEventosReinf::erRetornoLote)
            throw ECvxReinfException(QStringLiteral("A resposta do lote não foi gravada no banco de dados."));
    }
    if (tipo == TEventosReinf::erEnvioLote)
        FLoteGravado = true;
}

// Each row gets one statement per phase; the result says whether every write was done.
bool TBaseExportacaoController::fGravarXmlBanco(const QString &xml, TEventosReinf tipo)
{
    const rTransmissao &t = FTransmissao;
    switch (tipo) {
    case TEventosReinf::erEnvioLote:
        // Only under this send's own claim: a row another sender took meanwhile stops the batch.
        return TReservaEnvioDAO().fSalvarEnvioReservado(t.nTabela, t.Exportacao, FDono, xml);
    case TEventosReinf::erRetornoLote: {
        const QString recibo = fDadosDoRetornoLote(xml).RecAr;
        const TStatusExportacao status = FLoteRecusado ? TStatusExportacao::Erro : fStatusDoRetornoLido(xml, recibo);
        if (!FLoteRecusado && !fRetornoLegivel(xml, recibo))
            FRespostaIlegivel = true;
        return FDao.pSalvarRetornoDoLote(xml, t, status);
    }
    case TEventosReinf::erEnvioConsulta:
        return FDao.pSalvarFluxo(TFluxoExportacao::RetornoEventos, t);
    case TEventosReinf::erRetornoConsulta:
        return FDao.pSalvarRetornoDaConsulta(xml, xml, t);
    }
    return true;
}

void TBaseExportacaoController::pGravarXmlBanco(const QString &xml, TEventosReinf tipo)
{
    static_cast<void>(fGravarXmlBanco(xml, tipo));
}

void TBaseExportacaoController::pGravarXmlBancoEmVariosRegistros(const QString &xml, TEventosReinf tipo)
{
    static_cast<void>(fGravarXmlBancoEmVariosRegistros(xml, tipo));
}

// Each row stores the batch's envelope with its own event only. The rows are the events
// of the batch in order (the data source adds one event per row); in a return each
// row's event is the one answering the event id its row was sent with, or, when the
// answer does not name it, the one at its row's place.
bool TBaseExportacaoController::fGravarXmlBancoEmVariosRegistros(const QString &xml, TEventosReinf tipo)
{
    const TArrExportacao linhas = FTransmissao.aExportacoes;
    bool gravado = true;
    if (tipo == TEventosReinf::erEnvioConsulta || tipo == TEventosReinf::erRetornoConsulta) {
        for (const rExportacao &linha : linhas) {
            FTransmissao.Exportacao = linha;
            gravado = fGravarXmlBanco(xml, tipo) && gravado;
        }
        return gravado;
    }
    const TDivisaoLoteEventos divisao(xml);
    const bool semLista = !divisao.fTemLista() && linhas.size() > 1;
    if (semLista)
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
        if (tipo == TEventosReinf::erRetornoLote && semLista && !FLoteRecusado) {
            // An answer whose events cannot be told apart gives no row its own result:
            // each keeps the whole answer and waits.
            FRespostaIlegivel = true;
            gravado = FDao.pSalvarRetornoDoLote(xml, FTransmissao, TStatusExportacao::Aguardando) && gravado;
            continue;
        }
        gravado = fGravarXmlBanco(divisao.fParte(evento), tipo) && gravado;
    }
    return gravado;
}

bool TBaseExportacaoController::fConsultarDados(int tabela, const rDadosSoap &pedidos)
{
    rDadosSoap dados = pedidos;
    const bool permitidas = TDireitosEmpresas().fFiltrar(dados.aConsulta, QStringLiteral("consultados"));
    if (fLeiauteAssincrono())
        return fConsultarDadosAssincrono(tabela, dados) && permitidas;
    FTabela = tabela;
    // On 1.03 only a closing's protocol has a query (the batch answer of every other
    // event carries its receipts): the refusal of another protocol's query would say
    // nothing about the rows.
    const bool porProtocolo = tabela == 2099;
    if (!porProtocolo)
        pMostrarAviso(QStringLiteral("No leiaute 1.03.02 só o fechamento (R-2099) é consultado por protocolo: os "
                                     "protocolos do evento R-%1 não foram consultados. Os registros que aguardam "
                                     "resposta são procurados pela chave do evento.")
                          .arg(tabela));
    IProgresso &barra = *FPBCarregamento;
    barra.pPosicao(0);
    barra.pMaximo(int(dados.aConsulta.size()));
    bool resultado = true;
    int passo = 0;
    for (const rConsulta &consulta : dados.aConsulta) {
        if (porProtocolo && fPreenchido(consulta.Proto))
            resultado = fConsultarDadosProtocolo(consulta) && resultado;
        barra.pPosicao(++passo);
        barra.pProcessarEventos();
    }
    barra.pPosicao(0);
    // The rows whose answer never came are looked up by their event's key.
    FConsultar = true;
    resultado = fVerificarPorChave(tabela, dados.aConsulta, false) && resultado;
    FConsultar = false;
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
