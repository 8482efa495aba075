#pragma once

#include "data/data_module.h"
#include "export/componente/TConfiguradorCvxReinf.h"
#include "export/controller/TConjuntoDados.h"
#include "export/fontes/rLinhaRecusada.h"
#include "export/staging/TBaseExportacaoDAO.h"
#include "export/staging/rDadosSoap.h"
#include "export/staging/rTransmissao.h"
#include "reinf/transmission/TiposServicosReinf.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

class IProgresso;
class TCvxReinf;

// Which callback of a component ran last.
enum class TTipoOperacaoInterno { tpExportar, tpConsultar };

// The export engine as the screens see it, for one event number at a time: loads the
// staged rows into the master data set of the export grid, turns chosen rows into events
// and sends them in batches (a new component per batch, set up from the stored settings,
// the company's certificate and its identification, filled by the event's data source),
// queries protocols, and stores every request and answer the component reports with the
// staged rows. Long loops report to a progress bar (none by default).
class TBaseExportacaoController : public TCustomDAO
{
public:
    explicit TBaseExportacaoController(IProgresso *barra = nullptr);
    ~TBaseExportacaoController() override;
    TBaseExportacaoController(const TBaseExportacaoController &) = delete;
    TBaseExportacaoController &operator=(const TBaseExportacaoController &) = delete;

    // ---- Master data set (TBaseExportacaoControllerCarga.cpp) ----------------------
    // The staged rows of the event in the environment (1/2) for the work context; the
    // three-argument form first sets the company.
    const TConjuntoDados &fObterDados(int ambiente, int tabela);
    const TConjuntoDados &fObterDados(int ambiente, int tabela, int empresa);
    const TConjuntoDados &CdsMaster() const { return FCdsMaster; }
    // The screen that shows the set orders it and ticks its rows (ENVIO) in place.
    TConjuntoDados &CdsMaster() { return FCdsMaster; }
    // One record per distinct value of the column (the first of each, in order).
    [[nodiscard]] static TConjuntoDados fDistinctCDS(const TConjuntoDados &dados, const QString &coluna);
    // The grid's index column: PROCESSO (1070), SERVICO (2010, 2020), else EMPRESA.
    [[nodiscard]] static QString getNomeCampoIndexFieldName(int tabela);
    // Parameter "EXML" "01" of company 0 is 1: "Exibir apenas o estado atual do registro".
    [[nodiscard]] static bool fApenasEstadoAtual();
    // The condition (over alias A) that keeps only the rows not older than the last
    // finalized row of their key.
    [[nodiscard]] static QString fFiltroApenasEstadoAtual(int tabela);
    // "0012.0001-23 (1 - Administrativo)"; empty when the process is not found.
    [[nodiscard]] static QString fDescricaoProcesso(int empresa, const QString &numero);
    // Name of the provider/client of the establishment's chart for the period.
    [[nodiscard]] static QString fNomeFornecedor(int filial, int codigo, const QString &competencia);
    // "201805" -> "Maio de 2018".
    [[nodiscard]] static QString fDescricaoPeriodo(const QString &competencia);

    // ---- Sending (TBaseExportacaoControllerEnvio.cpp) -------------------------------
    // Sends the rows of aExportacao: 1000 and 2060 one row per send, the others in
    // batches of at most 100. False when any send failed or a row's company is outside
    // the user's rights (those rows are not sent). An error of a data source ends the
    // send (it is raised) with the rows as they were.
    [[nodiscard]] bool fExportarDados(int tabela, const rDadosSoap &pedidos);
    // A copy of each row with operation 0, 1 or 2 and the next sequence, then sent.
    [[nodiscard]] bool fIncluirDados(int tabela, const rDadosSoap &dados);
    [[nodiscard]] bool fAlterarDados(int tabela, const rDadosSoap &dados);
    [[nodiscard]] bool fExcluirDados(int tabela, const rDadosSoap &dados);
    // Rows left waiting without an answer (their post may have been received: a lost
    // answer, a sender that died) of the rows' companies, environments and periods,
    // looked up by their event's key before they are offered again: a receipt of the
    // row's own event is stored; one not found is offered for sending again (the user
    // chose to). On layout 2.1.2 the event not found is posted again exactly as it was.
    [[nodiscard]] bool fLiberarAguardandoParaReenvio(int tabela, const rDadosSoap &dados);
    // Minutes a post may still be waiting for its answer (parameter "EXEN" "01", 10 by
    // default): a waiting row not found by its key is freed only after them.
    [[nodiscard]] static int fMinutosReserva();
    // The rows of the event a send of this object claims before signing them (the others
    // are taken by another sender: told and left out). fExportarDados claims each batch.
    [[nodiscard]] TArrExportacao fReservarLinhas(int tabela, const TArrExportacao &linhas);
    // The rows split in batches of at most `tamanho` rows, in order.
    [[nodiscard]] static QList<TArrExportacao> fDividirEmLotes(const TArrExportacao &linhas, int tamanho = 100);

    // ---- Querying and storing (TBaseExportacaoControllerGravacao.cpp) ---------------
    // Queries the protocol of each row of aConsulta (rows without one, and rows of
    // companies outside the user's rights, are skipped); false when any query failed or
    // a row was refused.
    [[nodiscard]] bool fConsultarDados(int tabela, const rDadosSoap &pedidos);
    [[nodiscard]] bool fConsultarDadosProtocolo(const rConsulta &consulta);

    // What a component reports while sending / querying.
    void pTransmissaoExportacao(const QString &xml, TEventosReinf tipo);
    void pTransmissaoConsultar(const QString &xml, TEventosReinf tipo);
    // Stores a reported XML with the row of Transmissao / with every row of the batch.
    void pGravarXmlBanco(const QString &xml, TEventosReinf tipo);
    void pGravarXmlBancoEmVariosRegistros(const QString &xml, TEventosReinf tipo);
    // Stores a query answer with the row whose event Id is given.
    void pGravarXmlBancoConsulta(const QString &xml, TEventosReinf tipo, const QString &evento);
    // The part of a query answer that belongs to the event (the whole answer when none does).
    [[nodiscard]] static QString fParteDoEvento(const QString &resposta, const QString &evento);

    // ---- Utilities (TBaseExportacaoController.cpp) ----------------------------------
    // A stored XML decompressed when it is compressed, else unchanged.
    [[nodiscard]] static QString GetXMLBanco(const QString &armazenado);
    [[nodiscard]] QStringList getListaTabelasReinf() const { return FTabelasReinf; }
    // Empties the folder of saved documents beside the program and creates it again.
    // Nothing outside it is touched: links inside it, or the folder itself when it is a
    // link, are removed as links.
    static void LimparDocsPasta();
    [[nodiscard]] int getSeque(const rTransmissao &transmissao) const;
    [[nodiscard]] int getSeque(int tabela, const rExportacao &exportacao) const;
    [[nodiscard]] int getSequeIncrementada(const rTransmissao &transmissao) const;
    [[nodiscard]] int getSequeIncrementada(int tabela, const rExportacao &exportacao) const;
    // Start of validity ("yyyy-mm") of the row's process.
    [[nodiscard]] QString fGetIniValid(const rExportacao &exportacao, int tabela) const;

    // ---- Layout 2.1.2 on: asynchronous batches (TBaseExportacaoControllerAssincrono.cpp)
    // Whether the stored layout setting is 2.1.2 or later (batches of at most 50 posted
    // to the REST reception, answers fetched by protocol).
    [[nodiscard]] static bool fLeiauteAssincrono();

    rTransmissao &Transmissao() { return FTransmissao; }
    [[nodiscard]] TTipoOperacaoInterno Operacao() const { return FOperacao; }
    [[nodiscard]] bool Consultando() const { return FConsultar; }
    TConfiguradorCvxReinf &Configurador() { return FConfigurador; }
    // The company's settings, certificate and identification on a new component (with
    // the adjustment of the caller, if any), for a send or for a query. The query mode
    // stays set: the caller sets it back.
    void pConfigurarComponente(TCvxReinf &componente, int empresa, bool consultar);
    // Called on every new component after its set-up and before it signs or queries
    // (the command line's endpoint file and extra trusted CA, the tests' folders).
    void pDefinirAjusteComponente(std::function<void(TCvxReinf &)> ajuste) { FAjusteComponente = std::move(ajuste); }

private:
    struct TCacheDescricoes;
    void pCriarEstruturaMaster(const QList<TColunaDados> &colunasConsulta);
    [[nodiscard]] bool fEnviarLote(const TArrExportacao &linhas);
    [[nodiscard]] bool fEnviarLinha(const rExportacao &linha);
    // Claims of a send that stopped before its batch was stored: status "Erro".
    void pLiberarReservas(const TArrExportacao &linhas);
    // Fills the component from the data source with the claimed rows; a failure (or an
    // error of the data source, raised again) releases them.
    [[nodiscard]] bool fPreencher(TCvxReinf &componente, const TArrExportacao &linhas,
                                  TLinhasRecusadas *recusadas = nullptr);
    // What came back of a post that ended without a readable answer, kept with its rows.
    void pGuardarRespostaIlegivel(TCvxReinf &componente, const TArrExportacao &linhas);
    // The rows left waiting without an answer (the post may have been received) looked
    // up by their event's key; `reenvioEscolhido` frees the ones not found whatever the
    // age of their post (the user chose to send them again).
    [[nodiscard]] bool fVerificarPorChave(int tabela, const QList<rConsulta> &grupos, bool reenvioEscolhido);
    // Set-up, signing and posting of a filled component; false (rows marked, message
    // shown) when a step fails or no row is left to send.
    [[nodiscard]] bool fConfigurarAssinarEnviar(TCvxReinf &componente, int empresa, const TArrExportacao &linhas,
                                                const TLinhasRecusadas &recusadas = {});
    // Before signing (TBaseExportacaoControllerRegras.cpp): the rows the data source
    // refused and those whose event breaks the layout's rules are stored as "Erro" with
    // their messages, listed in the error window and left out; the rows left to send.
    [[nodiscard]] TArrExportacao fSemLinhasRecusadas(TCvxReinf &componente, const TArrExportacao &linhas,
                                                     TLinhasRecusadas recusadas);
    void pExibirErro(TCvxReinf &componente, const std::exception &erro);
    void pConectar(TCvxReinf &componente, bool consultar);
    [[nodiscard]] bool fDuplicarEEnviar(int tabela, const rDadosSoap &dados, int operacao);
    [[nodiscard]] bool fEnviarAssincrono(TCvxReinf &componente, const TArrExportacao &linhas);
    [[nodiscard]] bool fConsultarDadosAssincrono(int tabela, const rDadosSoap &dados);
    // A new component set up for a query of the company; false (message shown) when the
    // set-up fails.
    [[nodiscard]] bool fPrepararConsulta(TCvxReinf &componente, int empresa);
    void pGravarRetornoConsulta(const QString &resposta, const QString &parte, TEventosReinf tipo);
    [[nodiscard]] bool fGravarXmlBanco(const QString &xml, TEventosReinf tipo);
    [[nodiscard]] bool fGravarXmlBancoEmVariosRegistros(const QString &xml, TEventosReinf tipo);

    int FTabela = 0;
    QStringList FTabelasReinf;
    int FEmpresa = 0;
    TConjuntoDados FCdsMaster;
    rTransmissao FTransmissao;
    // The event id each row of the batch being sent went with, in row order.
    QStringList FIdsLote;
    // The token of this send's claims; whether the batch being sent is stored (from then
    // on it may be received); whether an answer of it could not be read.
    QString FDono;
    bool FLoteGravado = false;
    bool FRespostaIlegivel = false;
    // The batch's answer refuses the whole batch (a status of refusal read from it).
    bool FLoteRecusado = false;
    TBaseExportacaoDAO FDao;
    IProgresso *FPBCarregamento;
    bool FConsultar = false;
    TTipoOperacaoInterno FOperacao = TTipoOperacaoInterno::tpExportar;
    TConfiguradorCvxReinf FConfigurador;
    std::function<void(TCvxReinf &)> FAjusteComponente;
};
