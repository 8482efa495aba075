#pragma once

#include "export/controller/TBaseExportacaoController.h"
#include "export/detalhes/TDetalhesDadosDAO.h"
#include "export/staging/rTransmissao.h"
#include "screens/exportacao/MenuXml.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QWidget;
class TPainelEsperaDetalhes;

// "Detalhes da consulta": what the tax authority answered for one staged row (the
// return's description and its occurrences), its stored request or return on request,
// and the follow-up operations its state allows: query again, send again, alter,
// exclude or include again an R-1000/R-1070 row, reopen or close again a period. Every
// operation goes through the export controller and sends at once; the window then
// follows the row the operation created.
class TFrmDetalhesDados final : public QDialog
{
    Q_OBJECT
public:
    // The buttons of the bottom bar, in their order.
    enum class TBotao { Reabrir, Retificar, Excluir, Alterar, Incluir, Consultar, Exportar, ConsultarRecibo };

    explicit TFrmDetalhesDados(const rTransmissao &rDados, QWidget *pai = nullptr);
    ~TFrmDetalhesDados() override;

    // True once an operation ran: the workbench reloads its grid when the window closes.
    [[nodiscard]] bool fAtualizarGridTelaExportacao() const { return FAtualizarGridTelaExportacao; }
    [[nodiscard]] const rTransmissao &fDados() const { return FDados; }
    [[nodiscard]] QStringList fDescricoes() const;
    [[nodiscard]] QPushButton *fBotao(TBotao botao) const;
    TBaseExportacaoController &Base() { return *FBase; }
    // How the file to save beside is chosen (the tests answer without a dialog).
    void pDefinirEscolhaArquivo(TEscolherArquivo escolher) { FEscolherArquivo = std::move(escolher); }

    // The XML view: the top bar's icon button, and "Ok" of the choice panel.
    void pAlternarXml();
    void pMostrarXml(TTipoXMLDetalhes tipo);
    // "Salvar arquivo XML": a save dialog suggesting "R<event>_<company>_<period>.xml";
    // the file the user names is written.
    void pSalvarArquivo();
    // Ctrl+F10 in the grid: every button of the bottom bar offered.
    void pLiberarBotoes();

private:
    void pMontar();
    void pMostrarDados();
    void pDefinirBotoes();
    void pCarregarDescricoes();
    void pRecarregarLinha();
    void pOperacao(TBotao botao);
    // The query and the refresh that end every operation.
    void pConsultar();
    // The receipt the tax authority holds for the row's event key, told and, when the Id is
    // the row's, stored (layout 2.1.2).
    void pConsultarRecibo();
    void pIniciarEspera(const QString &legenda);
    void pEncerrarEspera();
    // The operation of the button through the engine's routine; its failure is told.
    [[nodiscard]] bool fExecutar(TBotao botao);

    rTransmissao FDados;
    TPainelEsperaDetalhes *FEspera = nullptr;
    std::unique_ptr<TBaseExportacaoController> FBase;
    TDetalhesDadosDAO FDao;
    bool FAtualizarGridTelaExportacao = false;
    bool FCursor = false; // the hourglass this window put up
    TEscolherArquivo FEscolherArquivo;

    QStandardItemModel *FLista = nullptr;
    QTableView *GrdDescricao = nullptr;
    QPlainTextEdit *MmXML = nullptr;
    QGroupBox *PnlSelecionarXml = nullptr;
    QRadioButton *RbRetorno = nullptr;
    QRadioButton *RbEnvio = nullptr;
    QWidget *BarraBotoes = nullptr;
    QList<QPushButton *> FBotoes;
};

// Shows the details of a staged row modally; true when an operation ran there.
[[nodiscard]] bool pVisualizarDetalhesDadosJanela(const rTransmissao &rDados, QWidget *pai);
