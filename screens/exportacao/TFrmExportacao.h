#pragma once

#include <QDialog>
#include <QList>
#include <QVariant>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class TBaseExportacaoController;
class TGradeExportacao;
class TPainelEspera;
struct rTransmissao;
namespace ExecucaoExportacao {
enum class TAcao;
}

// "Exportação Reinf": the staged rows of one Reinf event at a time for the work
// context, to review, tick and send, to query the closing's protocols, to open a row's
// details and to delete a row never sent. Everything goes through the window's export
// controller, whose master data set the grid shows; long steps run on the interface
// thread with the controls disabled and the waiting panel shown.
class TFrmExportacao final : public QDialog
{
    Q_OBJECT
public:
    // consultarEmpresa: the companies' lookup (a code "0012", or null when closed
    // without a choice). visualizarDetalhes: the details window of a row, true when
    // an operation ran there (the grid is then read again). Both default to the
    // program's windows.
    explicit TFrmExportacao(QWidget *pai = nullptr, std::function<QVariant()> consultarEmpresa = {},
                            std::function<bool(const rTransmissao &, QWidget *)> visualizarDetalhes = {});
    ~TFrmExportacao() override;

    // The event whose rows the grid shows (0 before the first load).
    [[nodiscard]] int fTabela() const { return FTabela; }
    // The grid on screen and the waiting panel.
    [[nodiscard]] TGradeExportacao *fGrade() const;
    [[nodiscard]] TPainelEspera *fPainel() const { return PnlAguarde; }
    // True once the first event was loaded after the window was shown.
    [[nodiscard]] bool fAberta() const { return FAberta; }
    [[nodiscard]] bool fOcupada() const { return FOcupado > 0; }

    // The window's actions, as its controls run them.
    void pRecarregar();       // the chosen event, with the adding step when the parameter asks
    void pExportar();         // "Exportar"
    void pConsultar();        // "Consultar" (R-2099; every event on layout 2.1.2)
    [[nodiscard]] bool fConsultaPermitida() const;
    void pDetalhes();         // double click on a row
    void pDeletar();          // Delete in the grid
    void pAlternarSelecao();  // the selection header's box

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void reject() override;
    [[nodiscard]] bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    class TOcupado;
    void pOcupar(const QString &legenda, bool comBarra);
    void pExecutarPasso(const QString &legenda, ExecucaoExportacao::TAcao acao);
    void pDesocupar();
    void pAbrir();
    [[nodiscard]] int fEventoEscolhido() const;
    [[nodiscard]] int fEmpresa() const;
    [[nodiscard]] bool fValidarEmpresa();
    void pAdicionarDados(int evento);
    // Reads the rows of FTabela from the database into the grid (the company of the
    // code field for the events filtered by company).
    void pCarregarDados();
    void pEsvaziarGrade();
    void pLimparCampos();
    void pMostrarCampos(int linha);
    void pConsultarEmpresa();
    // The closing's event: whether the company's period is open or closed, as its rows say.
    void pMostrarSituacaoPeriodo();
    [[nodiscard]] TGradeExportacao *fGradeDoEvento(int tabela) const;

    std::unique_ptr<TBaseExportacaoController> FBase;
    std::function<QVariant()> FConsultarEmpresa;
    std::function<bool(const rTransmissao &, QWidget *)> FVisualizarDetalhes;
    int FTabela = 0;
    int FAmbiente = 2;
    int FOcupado = 0;
    bool FAberta = false;
    bool FControlesEmpresa = false;

    QTabWidget *TabEventos = nullptr;
    QComboBox *CmbEvento = nullptr;
    QLineEdit *EdtEmpresa = nullptr;
    QToolButton *BtnEmpresa = nullptr;
    QLineEdit *MemRazao = nullptr;
    QStackedWidget *PgcGrades = nullptr;
    QList<TGradeExportacao *> FGrades;
    TGradeExportacao *GrdVazia = nullptr;
    QLineEdit *EdtProtocolo = nullptr;
    QLineEdit *EdtIdEvento = nullptr;
    QLineEdit *EdtRecibo = nullptr;
    QLineEdit *EdtRecArq = nullptr;
    QPlainTextEdit *MemResumo = nullptr;
    QLabel *LblSituacaoPeriodo = nullptr;
    QPushButton *BtnConsultar = nullptr;
    QPushButton *BtnExportar = nullptr;
    QPushButton *BtnConfigurar = nullptr;
    QPushButton *BtnHelp = nullptr;
    TPainelEspera *PnlAguarde = nullptr;
};
