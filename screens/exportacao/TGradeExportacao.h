#pragma once

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

class TModeloGradeExportacao;

// The header of the workbench's grid: the selection column shows a box that is
// ticked while every sendable row is ticked; a click inside that box (and only there)
// asks to turn the selection over.
class TCabecalhoSelecao final : public QHeaderView
{
    Q_OBJECT
public:
    explicit TCabecalhoSelecao(QWidget *pai = nullptr);
    // Where the box of the selection column is drawn, in the header's viewport.
    [[nodiscard]] QRect fRetanguloMarca() const;

signals:
    void marcaClicada();

protected:
    void paintSection(QPainter *pintor, const QRect &retangulo, int secao) const override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;

private:
    [[nodiscard]] int fSecaoSelecao() const;
    [[nodiscard]] QRect fMarcaEm(const QRect &secao) const;
    bool FPressionada = false;
};

// The selection box of a row, in the middle of its cell: a click on the cell or the
// space bar ticks or unticks it; a row that cannot be sent keeps its grey box.
class TDelegadoSelecao final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *pintor, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override;

protected:
    bool editorEvent(QEvent *evento, QAbstractItemModel *modelo, const QStyleOptionViewItem &opcao,
                     const QModelIndex &indice) override;
};

// One event's grid of the workbench: one line per staged row, fixed row height (a grid
// of tens of thousands of rows costs only the rows on screen), the alternating row
// colours of the program's grids and "<Nenhum Dado Encontrado>" when it has no row.
class TGradeExportacao final : public QTableView
{
    Q_OBJECT
public:
    explicit TGradeExportacao(TModeloGradeExportacao *modelo, QWidget *pai = nullptr);
    [[nodiscard]] TModeloGradeExportacao *fModelo() const { return FModelo; }
    [[nodiscard]] TCabecalhoSelecao *fCabecalho() const { return FCabecalho; }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    TModeloGradeExportacao *FModelo;
    TCabecalhoSelecao *FCabecalho;
};
