#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Parâmetros do Sistema": the parameters a user may set, in a tree; the options of
// the selected parameter and "Gravar", which stores it for every company (company 0).
class TFrmParam : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmParam(QWidget *pai = nullptr);

    struct rEntrada
    {
        QString descricao;
        QString chave; // module (4) + code (2)
        int imagem = 0;
    };

    // Heights and places of the window as the options change.
    static constexpr int AlturaSemOpcoes = 418;
    static constexpr int AlturaDuasOpcoes = 53;
    static constexpr int AlturaTresOpcoes = 67;
    static constexpr int GravarDuasOpcoes = 403;
    static constexpr int GravarTresOpcoes = 411;
    static constexpr int AlturaFixa = AlturaSemOpcoes + AlturaTresOpcoes - 7;

    // Selects the node of the key ("EXML02"); false when there is none.
    [[nodiscard]] bool fSelecionar(const QString &chave);

private:
    void pCarregarParametros();
    void pMontarArvore();
    void pSelecionarNo(QTreeWidgetItem *no);
    void pExibirValor(const QString &modulo, const QString &codigo);
    [[nodiscard]] bool fGravarValor();
    static QString fValorPadrao(const QString &modulo, const QString &codigo);

    QList<rEntrada> aParam;
    QTreeWidget *TvParam = nullptr;
    QGroupBox *GrbOpcoes = nullptr;
    QList<QRadioButton *> RbOpcoes;
    QPushButton *BtnGravar = nullptr;
};
