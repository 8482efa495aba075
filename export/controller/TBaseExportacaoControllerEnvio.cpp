// Sending of staged rows: batches, a new component per batch, marking of failed batches.
#include "export/controller/TBaseExportacaoController.h"

#include "common/IProgresso.h"
#include "common/Mensagens.h"
#include "erp/DireitosEmpresas.h"
#include "export/fontes/FontesDadosEventos.h"
#include "export/staging/DescricaoEventos.h"
#include "export/staging/TReservaEnvioDAO.h"
#include "export/validacao/TTraduzirMensagem.h"
#include "export/validacao/TValidarEventosController.h"
#include "reinf/documents/EConversaoReinf.h"
#include "reinf/documents/ECvxReinfException.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TDFeSSLHttp.h"
#include "reinf/transmission/TLoteAssincrono.h"
#include "reinf/transmission/TWebServices.h"

#include <QRegularExpression>

namespace {

constexpr int TamanhoLote = 100;

using DescricaoEventos::fLinhaALinha;

// A post that certainly did not reach the service: the transport failed before a byte
// of the batch went out (name, connection, secure channel, certificates), or the
// service answered with a SOAP fault (HTTP 500), a refusal read from the answer.
bool fNaoRecebido(const QString &mensagem, const QByteArray &resposta)
{
    static const QRegularExpression falhaSoap(QStringLiteral("Erro HTTP: 500\\b"));
    if (resposta.contains(":Fault>") || resposta.contains("<Fault>") || falhaSoap.match(mensagem).hasMatch())
        return true;
    for (const int numero : {12007, 12029, 12045, 12057, 12157, 12175, 12185, 12186})
        if (mensagem.contains(TDFeSSLHttp::fTextoErroTransporte(numero)))
            return true;
    return false;
}

// The bar goes back to 0 however the send ends.
class TZerarBarra
{
public:
    explicit TZerarBarra(IProgresso &barra) : FBarra(barra) {}
    ~TZerarBarra() { FBarra.pPosicao(0); }
    TZerarBarra(const TZerarBarra &) = delete;
    TZerarBarra &operator=(const TZerarBarra &) = delete;

private:
    IProgresso &FBarra;
};

} // namespace

QList<TArrExportacao> TBaseExportacaoController::fDividirEmLotes(const TArrExportacao &linhas, int tamanho)
{
    QList<TArrExportacao> lotes;
    if (tamanho < 1)
        tamanho = 1;
    for (qsizetype i = 0; i < linhas.size(); i += tamanho)
        lotes << linhas.mid(i, tamanho);
    return lotes;
}

bool TBaseExportacaoController::fExportarDados(int tabela, const rDadosSoap &pedidos)
{
    rDadosSoap dados = pedidos;
    const bool permitidas = TDireitosEmpresas().fFiltrar(dados.aExportacao, QStringLiteral("enviados"));
    FTabela = tabela;
    FDono = TReservaEnvioDAO::fNovoDono();
    IProgresso &barra = *FPBCarregamento;
    barra.pPosicao(0);
    const TZerarBarra zerar(barra);
    bool resultado = true;
    int passo = 0;
    if (fLinhaALinha(tabela)) {
        barra.pMaximo(int(dados.aExportacao.size()));
        for (const rExportacao &linha : dados.aExportacao) {
            // Every send decides the result: a failure earlier on is not hidden by a later success.
            resultado = fEnviarLinha(linha) && resultado;
            barra.pPosicao(++passo);
            barra.pProcessarEventos();
        }
    } else {
        const QList<TArrExportacao> lotes =
            fDividirEmLotes(dados.aExportacao, fLeiauteAssincrono() ? TLoteAssincrono::MaximoEventos : TamanhoLote);
        barra.pMaximo(int(lotes.size()));
        for (const TArrExportacao &lote : lotes) {
            resultado = fEnviarLote(lote) && resultado;
            barra.pPosicao(++passo);
            barra.pProcessarEventos();
        }
    }
    return resultado && permitidas;
}

void TBaseExportacaoController::pConectar(TCvxReinf &componente, bool consultar)
{
    componente.OnTransmissaoEventos = [this, consultar](const QByteArray &xml, TEventosReinf tipo) {
        const QString texto = QString::fromUtf8(xml);
        if (consultar)
            pTransmissaoConsultar(texto, tipo);
        else
            pTransmissaoExportacao(texto, tipo);
    };
}

TArrExportacao TBaseExportacaoController::fReservarLinhas(int tabela, const TArrExportacao &linhas)
{
    FTabela = tabela;
    if (FDono.isEmpty())
        FDono = TReservaEnvioDAO::fNovoDono();
    const TReservaEnvioDAO dao;
    TArrExportacao reservadas;
    int ocupadas = 0;
    for (const rExportacao &linha : linhas) {
        switch (dao.fReservar(FTabela, linha, FDono)) {
        case TResultadoReserva::Reservada: reservadas << linha; break;
        case TResultadoReserva::Ocupada: ++ocupadas; break;
        case TResultadoReserva::Falhou: break; // the warning is shown; the row stays as it was
        }
    }
    if (ocupadas > 0)
        pMostrarAviso(QStringLiteral("%1 registro(s) do evento R-%2 já estão sendo enviados por outro usuário ou "
                                     "aguardam consulta e não foram enviados de novo.")
                          .arg(ocupadas)
                          .arg(FTabela));
    return reservadas;
}

void TBaseExportacaoController::pLiberarReservas(const TArrExportacao &linhas)
{
    const TReservaEnvioDAO dao;
    TGrupoGravacoes grupo;
    for (const rExportacao &linha : linhas)
        static_cast<void>(dao.fLiberar(FTabela, linha, FDono));
}

bool TBaseExportacaoController::fPreencher(TCvxReinf &componente, const TArrExportacao &linhas,
                                           TLinhasRecusadas *recusadas)
{
    bool preenchido = false;
    try {
        preenchido = fLinhaALinha(FTabela)
                         ? FontesDadosEventos::fAddDadosEventoUnico(FTabela, componente, linhas.first())
                         : FontesDadosEventos::fAddDadosEventos(FTabela, componente, linhas, recusadas);
    } catch (...) {
        // An error of the data source ends the send, with the rows as they were.
        pLiberarReservas(linhas);
        throw;
    }
    if (!preenchido)
        pLiberarReservas(linhas);
    return preenchido;
}

bool TBaseExportacaoController::fEnviarLote(const TArrExportacao &pedidas)
{
    if (pedidas.isEmpty())
        return true;
    const TArrExportacao linhas = fReservarLinhas(FTabela, pedidas);
    if (linhas.isEmpty())
        return true;
    FTransmissao = rTransmissao();
    FTransmissao.nTabela = FTabela;
    FTransmissao.aExportacoes = linhas;
    TCvxReinf componente;
    // A row the data source refuses (no sound event from its data) is kept out and the
    // rest goes on.
    TLinhasRecusadas recusadas;
    if (!fPreencher(componente, linhas, &recusadas))
        return false;
    return fConfigurarAssinarEnviar(componente, linhas.first().Empre, linhas, recusadas);
}

bool TBaseExportacaoController::fEnviarLinha(const rExportacao &pedida)
{
    const TArrExportacao linhas = fReservarLinhas(FTabela, {pedida});
    if (linhas.isEmpty())
        return true;
    const rExportacao &linha = linhas.first();
    FTransmissao = rTransmissao();
    FTransmissao.nTabela = FTabela;
    FTransmissao.Exportacao = linha;
    FTransmissao.aExportacoes = linhas;
    TCvxReinf componente;
    if (!fPreencher(componente, linhas))
        return false;
    return fConfigurarAssinarEnviar(componente, linha.Empre, linhas);
}

bool TBaseExportacaoController::fConfigurarAssinarEnviar(TCvxReinf &componente, int empresa,
                                                         const TArrExportacao &lote, const TLinhasRecusadas &recusadas)
{
    pConectar(componente, false);
    FLoteGravado = false;
    FRespostaIlegivel = false;
    TArrExportacao linhas = lote;
    try {
        pConfigurarComponente(componente, empresa, false);
        linhas = fSemLinhasRecusadas(componente, lote, recusadas);
        if (linhas.isEmpty())
            return false;
        componente.AssinarEventos();
        FConfigurador.pConfigurarBibliotecasA3Envio(componente, empresa);
        if (fLeiaute2(componente.fVersaoDF()))
            return fEnviarAssincrono(componente, linhas);
        if (!componente.Enviar())
            throw ECvxReinfException(QStringLiteral("Não foi possível enviar o lote."));
    } catch (const std::exception &erro) {
        if (!FLoteGravado) {
            // Nothing was posted: the rows are free to be sent again.
            pLiberarReservas(linhas);
            pExibirErro(componente, erro);
            return false;
        }
        // The batch was stored and its post started: a time-out, a lost connection or
        // an answer that could not be read does not say it was not received. The rows
        // stay waiting (as stored before the post) until they are looked up.
        pGuardarRespostaIlegivel(componente, linhas);
        if (fNaoRecebido(QString::fromUtf8(erro.what()), componente.WebServices().EnvioLote.RetornoWS)) {
            TGrupoGravacoes grupo;
            rTransmissao t;
            t.nTabela = FTabela;
            for (const rExportacao &linha : linhas) {
                t.Exportacao = linha;
                static_cast<void>(FDao.pSalvarFluxoStatus(TFluxoExportacao::EnvioLote, TStatusExportacao::Erro, t));
            }
            pExibirErro(componente, erro);
            return false;
        }
        pMostrarErro(TTraduzirMensagem().fTraduzirMsgErro(erro, FTabela) + QStringLiteral("\nAtenção: ")
                     + TReservaEnvioDAO::fTextoPodeTerSidoRecebido() + QLatin1Char('.'));
        return false;
    }
    if (FRespostaIlegivel) {
        // The answer as it came (the result element may be what could not be found).
        pGuardarRespostaIlegivel(componente, linhas);
        pMostrarErro(QStringLiteral("A resposta do lote não pôde ser lida: os registros ficam aguardando e a resposta "
                                    "recebida fica gravada com eles.\nAtenção: ")
                     + TReservaEnvioDAO::fTextoPodeTerSidoRecebido() + QLatin1Char('.'));
        return false;
    }
    return true;
}

void TBaseExportacaoController::pGuardarRespostaIlegivel(TCvxReinf &componente, const TArrExportacao &linhas)
{
    const QByteArray resposta = componente.WebServices().EnvioLote.RetornoWS;
    if (resposta.trimmed().isEmpty())
        return;
    const TReservaEnvioDAO dao;
    TGrupoGravacoes grupo;
    for (const rExportacao &linha : linhas)
        static_cast<void>(dao.fSalvarRespostaIlegivel(FTabela, linha, QString::fromUtf8(resposta)));
}

void TBaseExportacaoController::pConfigurarComponente(TCvxReinf &componente, int empresa, bool consultar)
{
    FConfigurador.SetConsultar(consultar);
    FConfigurador.pAguardarConectarCertificadoA3SeNecessario(empresa);
    FConfigurador.pConfigurarComponenteCvxReinf(componente, empresa);
    FConfigurador.pConfigurarCertificacao(componente, empresa);
    FConfigurador.pConfigurarIdentificacao(componente, empresa);
    if (FAjusteComponente)
        FAjusteComponente(componente);
}

void TBaseExportacaoController::pExibirErro(TCvxReinf &componente, const std::exception &erro)
{
    if (dynamic_cast<const EConversaoReinf *>(&erro) != nullptr) {
        // An enumerated field without a valid value: the list of fields to fill says
        // more than the message.
        TValidarEventosController validacao(componente);
        if (!validacao.fValidarEExibirErros(FTabela))
            return;
    }
    pMostrarErro(TTraduzirMensagem().fTraduzirMsgErro(erro, FTabela));
}

bool TBaseExportacaoController::fDuplicarEEnviar(int tabela, const rDadosSoap &dados, int operacao)
{
    // No copy is made of a row the user may not send.
    TArrExportacao pedidas = dados.aExportacao;
    const bool permitidas = TDireitosEmpresas().fFiltrar(pedidas, QStringLiteral("enviados"));
    rDadosSoap novos;
    for (rExportacao linha : pedidas) {
        linha.Opera = operacao;
        bool ok = false;
        switch (operacao) {
        case 0: ok = FDao.fDuplicarRegistroComOperacaoParaIncluir(tabela, linha); break;
        case 1: ok = FDao.fDuplicarRegistroComOperacaoParaAlterar(tabela, linha); break;
        default: ok = FDao.fDuplicarRegistroComOperacaoParaExcluir(tabela, linha); break;
        }
        if (!ok)
            return false;
        linha.Seque = FDao.getSeque(tabela, linha);
        novos.aExportacao << linha;
    }
    return fExportarDados(tabela, novos) && permitidas;
}

bool TBaseExportacaoController::fIncluirDados(int tabela, const rDadosSoap &dados)
{
    return fDuplicarEEnviar(tabela, dados, 0);
}

bool TBaseExportacaoController::fAlterarDados(int tabela, const rDadosSoap &dados)
{
    return fDuplicarEEnviar(tabela, dados, 1);
}

bool TBaseExportacaoController::fExcluirDados(int tabela, const rDadosSoap &dados)
{
    return fDuplicarEEnviar(tabela, dados, 2);
}
