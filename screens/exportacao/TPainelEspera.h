#pragma once

#include "common/IProgresso.h"

#include <QFrame>

class QLabel;
class QProgressBar;

// The waiting panel of the export workbench: a caption and, while a send or query
// runs, the progress bar the export controller moves. Between batches it repaints and
// lets the window process what is pending, so the window shows each step.
class TPainelEspera final : public QFrame, public IProgresso
{
    Q_OBJECT
public:
    explicit TPainelEspera(QWidget *pai);

    // Shows the panel in the middle of its window, over the other controls.
    void pMostrar(const QString &legenda, bool comBarra);
    void pOcultar();
    [[nodiscard]] QString fLegenda() const;
    [[nodiscard]] QProgressBar *fBarra() const { return FBarra; }

    // IProgresso
    void pMaximo(int maximo) override;
    void pPosicao(int posicao) override;
    void pProcessarEventos() override;

private:
    void pCentralizar();
    void pRepintar();

    QLabel *FLegenda;
    QProgressBar *FBarra;
};
