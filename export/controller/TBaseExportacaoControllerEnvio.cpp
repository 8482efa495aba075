// Sending of staged rows: batches, a new component per batch, marking of failed batches.
#include "export/controller/TBaseExportacaoController.h"

#include "common/IProgresso.h"
#include "common/Mensagens.h"
#include "export/fontes/FontesDadosEventos.h"
#include "export/validacao/TTraduzirMensagem.h"
#include "export/validacao/TValidarEventosController.h"
#include "reinf/documents/EConversaoReinf.h"
#include "reinf/documents/ECvxReinfException.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TLoteAssincrono.h"

namespace {

constexpr int TamanhoLote = 100;

bool fLinhaALinha(int tabela) { return tabela == 1000 || tabela == 2060; }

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

bool TBaseExportacaoController::fExportarDados(int tabela, const rDadosSoap &dados)
{
    FTabela = tabela;
    IProgresso &barra = *FPBCarregamento;
    barra.pPosicao(0);
    const TZerarBarra zerar(barra);
    bool resultado = true;
    int passo = 0;
    if (fLinhaALinha(tabela)) {
        barra.pMaximo(int(dados.aExportacao.size()));
        for (const rExportacao &linha : dados.aExportacao) {
            resultado = fEnviarLinha(linha);
            barra.pPosicao(++passo);
            barra.pProcessarEventos();
        }
    } else {
        const QList<TArrExportacao> lotes =
            fDividirEmLotes(dados.aExportacao, fLeiauteAssincrono() ? TLoteAssincrono::MaximoEventos : TamanhoLote);
        barra.pMaximo(int(lotes.size()));
        for (const TArrExportacao &lote : lotes) {
            resultado = fEnviarLote(lote);
            barra.pPosicao(++passo);
            barra.pProcessarEventos();
        }
    }
    return resultado;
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

bool TBaseExportacaoController::fEnviarLote(const TArrExportacao &linhas)
{
    if (linhas.isEmpty())
        return true;
    FTransmissao = rTransmissao();
    FTransmissao.nTabela = FTabela;
    FTransmissao.aExportacoes = linhas;
    TCvxReinf componente;
    // An error of the data source is not caught: it ends the send. A row it refuses
    // (no sound event from its data) is kept out and the rest goes on.
    TLinhasRecusadas recusadas;
    if (!FontesDadosEventos::fAddDadosEventos(FTabela, componente, linhas, &recusadas))
        return false;
    return fConfigurarAssinarEnviar(componente, linhas.first().Empre, linhas, recusadas);
}

bool TBaseExportacaoController::fEnviarLinha(const rExportacao &linha)
{
    FTransmissao = rTransmissao();
    FTransmissao.nTabela = FTabela;
    FTransmissao.Exportacao = linha;
    FTransmissao.aExportacoes = {linha};
    TCvxReinf componente;
    if (!FontesDadosEventos::fAddDadosEventoUnico(FTabela, componente, linha))
        return false;
    return fConfigurarAssinarEnviar(componente, linha.Empre, {linha});
}

bool TBaseExportacaoController::fConfigurarAssinarEnviar(TCvxReinf &componente, int empresa,
                                                         const TArrExportacao &lote, const TLinhasRecusadas &recusadas)
{
    pConectar(componente, false);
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
        pMarcarErro(linhas);
        pExibirErro(componente, erro);
        return false;
    }
    return true;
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

void TBaseExportacaoController::pMarcarErro(const TArrExportacao &linhas)
{
    TGrupoGravacoes grupo;
    rTransmissao t;
    t.nTabela = FTabela;
    for (const rExportacao &linha : linhas) {
        t.Exportacao = linha;
        static_cast<void>(FDao.pSalvarFluxoStatus(TFluxoExportacao::EnvioLote, TStatusExportacao::Erro, t));
    }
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
    rDadosSoap novos;
    for (rExportacao linha : dados.aExportacao) {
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
    return fExportarDados(tabela, novos);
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
