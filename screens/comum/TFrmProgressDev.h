#pragma once

#include "common/IProgresso.h"

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;

// "Processando": a message and a progress bar on top of the other windows while a
// long operation runs on the interface thread. One instance at a time: Executar
// creates it when there is none, Encerrar closes and frees it. Every change repaints
// at once, so the window shows the step even though events wait for the next pause.
class TFrmProgressDev final : public QDialog, public IProgresso
{
    Q_OBJECT
public:
    // The window in use, or nullptr.
    static TFrmProgressDev *fInstancia();
    static TFrmProgressDev *Executar(const QString &cMsg, QWidget *AOwner = nullptr, bool bAguarde = false);
    static void Encerrar();

    void IniciarProgresso(int nMaxValue);
    // One step more; past the maximum the bar stays full.
    void IncrementarProgresso();
    void AlterarMensagem(const QString &cMsg);
    // Shows "Empresa: " and "Competência: " lines; the window grows to show them.
    void EmpresaCompetencia(const QString &cEmpre, const QString &cCompe);

    // IProgresso: the engine's steps move the bar and let the interface breathe.
    void pMaximo(int maximo) override { IniciarProgresso(maximo); }
    void pPosicao(int posicao) override;
    void pProcessarEventos() override;

    [[nodiscard]] QString fMensagem() const;
    [[nodiscard]] int fPosicao() const;
    [[nodiscard]] int fMaximo() const;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    explicit TFrmProgressDev(QWidget *pai);
    ~TFrmProgressDev() override;
    void pRepintar();

    QLabel *m_mensagem;
    QProgressBar *m_barra;
    QLabel *m_empresa;
    QLabel *m_competencia;
    bool m_cursor = false;
};
