#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QTimer;

// "Consulta": picks a user ("TABREUSER") or a company ("TABGREMPR") from a searchable
// grid and gives its key back to the window that asked: the user name, or the company
// code with four digits ("0012"). Closing without a choice gives a null value.
// The search text reaches the database only as a bound parameter.
class TFrmConsuReinf final : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmConsuReinf(const QString &StrTabela, QWidget *pai = nullptr);

    // Shows the lookup modally and returns the chosen key, or a null value.
    // IntOpcao, IntEmpresa and the text arguments are kept for the callers' sake; the
    // two tables do not use them.
    [[nodiscard]] static QVariant Consulta(const QString &StrTabela, int IntOpcao = 0, int IntEmpresa = 0,
                             const QString &StrParam = QString(), const QString &StrParam2 = QString(),
                             const QString &StrParam3 = QString(), QWidget *pai = nullptr);

    [[nodiscard]] QVariant fResultado() const { return m_resultado; }
    // Reads the list again with the search box's text (the timer calls it 300 ms after
    // the last key).
    void pAtualizarConsulta();
    // Enter or a double click on the grid: the focused row's key becomes the result
    // (when there is a row); the window closes in every case.
    void pEscolherLinha();

protected:
    [[nodiscard]] bool eventFilter(QObject *alvo, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    QString m_tabela;
    QVariant m_resultado;
    QLineEdit *m_pesquisa;
    QTableView *m_grade;
    QStandardItemModel *m_modelo;
    QLabel *m_vazio;
    QTimer *m_timer;
    bool m_colunasCriadas = false;
};
