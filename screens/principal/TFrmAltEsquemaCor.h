#pragma once

#include <QWidget>

class IJanelaPrincipal;
class QListWidget;

// "Alterar Esquema de Cores": a double click or Enter on "Blue", "Black" or "Silver"
// applies that colour scheme to the ribbon and keeps it in the user's settings (QdCor)
// for the next start. The window stays open.
class TFrmAltEsquemaCor final : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmAltEsquemaCor(IJanelaPrincipal *principal, QWidget *pai = nullptr);
    void pAplicarSelecionado();

protected:
    [[nodiscard]] bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    IJanelaPrincipal *m_principal;
    QListWidget *m_lista;
};
