#pragma once

#include "screens/exportacao/ColunasGradeExportacao.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVector>

class TConjuntoDados;

// The rows of one event's master data set as the workbench's grid shows them. The
// model holds no row of its own: every cell is read from the data set when the view
// asks for it (the display texts of "Operação", "Fluxo" and "Status", the row's
// colours from its status), and a tick writes ENVIO of the set's row.
//
// The selection box: ENVIO true is ticked, false unticked, empty is the grey
// undetermined state of a row that cannot be sent; ticking such a row is refused, so
// it stays grey. The header of the box column shows whether every sendable row is
// ticked ("all selected" after each load); unticking a row clears it.
class TModeloGradeExportacao final : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TModeloGradeExportacao(int tabela, QObject *pai = nullptr);

    [[nodiscard]] int fTabela() const { return FTabela; }
    // Shows the rows of the set (nullptr: none, the grid is empty). The header goes
    // back to "all selected".
    void pAnexar(TConjuntoDados *dados);
    [[nodiscard]] TConjuntoDados *fDados() const { return FDados; }
    [[nodiscard]] int fColunaSelecao() const { return FColunaSelecao; }
    [[nodiscard]] const QList<rColunaGrade> &fColunas() const { return FColunas; }

    // The header's state: every sendable row ticked.
    [[nodiscard]] bool fTodosSelecionados() const { return FTodosSelecionados; }
    // Turns the header over: to "not all selected" every ticked row is unticked, to
    // "all selected" every unticked row is ticked; rows that cannot be sent are never
    // touched. Gives the new state.
    bool fAlternarTodos();

    // The set's value of the row, by staging stem ("Proto") or by column name ("ENVIO").
    [[nodiscard]] QVariant fValor(int linha, const QString &radicalOuColuna) const;

    // The background and text colours of a row's status (invalid: the grid's own).
    [[nodiscard]] static QColor fCorFundo(const QVariant &status);
    [[nodiscard]] static QColor fCorTexto(const QVariant &status);

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

signals:
    void todosSelecionadosAlterado(bool todos);

private:
    void pDefinirTodos(bool todos);
    [[nodiscard]] QString fTexto(int linha, int coluna, bool completo = false) const;

    int FTabela;
    QList<rColunaGrade> FColunas;
    int FColunaSelecao = -1;
    TConjuntoDados *FDados = nullptr;
    // Position in the set of each grid column's field, and of the fields read per row.
    QVector<int> FCampos;
    int FStatus = -1;
    int FEnvio = -1;
    int FOperacao = -1;
    int FReabertura = -1;
    bool FTodosSelecionados = true;
};
