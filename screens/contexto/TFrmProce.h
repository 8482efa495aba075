#pragma once

#include <QDialog>

class IJanelaPrincipal;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
struct TLoginState;

// "Competência / Processamento ": the work context. The user chooses all companies,
// one company or a group, the period (mm/yyyy) and the environment; "Gravar" checks
// the user's rights, shows the context in the main window's title and stores it in
// the user's row. Every refusal keeps the window open with its message.
class TFrmProce final : public QDialog
{
    Q_OBJECT
public:
    enum TProcessamento { Todas = 0, Empresa = 1, Grupo = 2 };

    TFrmProce(TLoginState &estado, IJanelaPrincipal *principal, QWidget *pai = nullptr);

    // Reads the list again (the search box's timer, a change of processing, situation
    // or environment).
    void pAtualizarLista();
    // "Gravar": true when the context was saved and the window closed.
    [[nodiscard]] bool fGravar();
    // The user has no company to choose at all: the program must end.
    [[nodiscard]] bool fEncerrarPrograma() const { return m_encerrarPrograma; }

protected:
    [[nodiscard]] bool eventFilter(QObject *alvo, QEvent *evento) override;
    void done(int resultado) override;

private:
    void pAbrir();
    [[nodiscard]] bool fPeriodoValido() const;
    [[nodiscard]] int fCodigoAtual() const;
    [[nodiscard]] QString fNomeAtual() const;
    void pDuploClique();

    TLoginState &m_estado;
    IJanelaPrincipal *m_principal;
    bool m_atualizacaoLista = true;
    bool m_somenteObrigadas = true;
    bool m_encerrarPrograma = false;

    QTableView *m_grade;
    QStandardItemModel *m_modelo;
    QLabel *m_vazio;
    QButtonGroup *m_processamento;
    QLineEdit *m_pesquisa;
    QLineEdit *m_periodo;
    QComboBox *m_situacao;
    QComboBox *m_ambiente;
    QPushButton *m_gravar;
    QPushButton *m_cancelar;
    QTimer *m_timer;
};
