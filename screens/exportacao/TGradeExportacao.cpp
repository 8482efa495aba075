/*
 * Drives the selection column of a grid of staged rows. The header draws a box over the model's
 * selection section and emits marcaClicada only when a left press and its release both land inside
 * that box. The delegate draws each row's box centred in its cell and turns a click or the space
 * bar into a CheckStateRole setData on the model. The table view connects both to a
 * TModeloGradeExportacao. The model's fColunaSelecao decides which column gets the header box, the
 * fixed width and the delegate. Header and cell boxes share fCaixaCentrada, so both have the same
 * size and position rule.
 */
#include "screens/exportacao/TGradeExportacao.h"

#include "screens/exportacao/TModeloGradeExportacao.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A box of the style's indicator size centred in the rectangle.
QRect fCaixaCentrada(const QStyle *estilo, const QRect &area, const QWidget *widget)
{
    const int largura = estilo->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
    const int altura = estilo->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, widget);
    // Each offset is half the spare space, using integer division. For example, a 60×24 area with
    // a 13×13 indicator gives an x offset of (60-13)/2 = 23 and a y offset of (24-13)/2 = 5.
    return QRect(area.x() + (area.width() - largura) / 2, area.y() + (area.height() - altura) / 2, largura, altura);
}

} // namespace

// ---- Header -------------------------------------------------------------------------

TCabecalhoSelecao::TCabecalhoSelecao(QWidget *pai) : QHeaderView(Qt::Horizontal, pai)
{
    setSectionsClickable(false);
    setHighlightSections(false);
}

int TCabecalhoSelecao::fSecaoSelecao() const
{
    const auto *modelo = qobject_cast<const TModeloGradeExportacao *>(model());
    // A model of any other type gives -1. That makes fRetanguloMarca return an empty rectangle and
    // makes paintSection skip the box.
    return modelo ? modelo->fColunaSelecao() : -1;
}

QRect TCabecalhoSelecao::fMarcaEm(const QRect &secao) const { return fCaixaCentrada(style(), secao, this); }

QRect TCabecalhoSelecao::fRetanguloMarca() const
{
    const int secao = fSecaoSelecao();
    if (secao < 0)
        return QRect();
    // The area is the section's current viewport position and width over the full header height,
    // so the box follows scrolling and resizing.
    return fMarcaEm(QRect(sectionViewportPosition(secao), 0, sectionSize(secao), height()));
}

void TCabecalhoSelecao::paintSection(QPainter *pintor, const QRect &retangulo, int secao) const
{
    pintor->save();
    // The save and restore around the base painting stop its painter changes from reaching the
    // checkbox drawn afterwards.
    QHeaderView::paintSection(pintor, retangulo, secao);
    pintor->restore();
    if (secao != fSecaoSelecao())
        return;
    QStyleOptionButton caixa;
    caixa.rect = fMarcaEm(retangulo);
    caixa.state = QStyle::State_Enabled;
    // Only Checked draws the box ticked. Any other header value, including none, draws it empty.
    caixa.state |= model()->headerData(secao, Qt::Horizontal, Qt::CheckStateRole).toInt() == Qt::Checked
                       ? QStyle::State_On
                       : QStyle::State_Off;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, pintor, this);
}

void TCabecalhoSelecao::mousePressEvent(QMouseEvent *evento)
{
    // A press is kept only when it is a left click inside the box. Such a press is consumed, so
    // the base header never sees it; any other press goes to the base class.
    FPressionada = evento->button() == Qt::LeftButton && fRetanguloMarca().contains(evento->position().toPoint());
    if (FPressionada) {
        evento->accept();
        return;
    }
    QHeaderView::mousePressEvent(evento);
}

void TCabecalhoSelecao::mouseReleaseEvent(QMouseEvent *evento)
{
    if (FPressionada) {
        FPressionada = false;
        evento->accept();
        // The signal needs both the press and the release inside the box, so dragging out before
        // releasing cancels the click.
        if (fRetanguloMarca().contains(evento->position().toPoint()))
            emit marcaClicada();
        return;
    }
    QHeaderView::mouseReleaseEvent(evento);
}

// ---- Selection box ------------------------------------------------------------------

void TDelegadoSelecao::paint(QPainter *pintor, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const
{
    QStyleOptionViewItem fundo = opcao;
    initStyleOption(&fundo, indice);
    // The cell without its own box, then the box in the middle.
    fundo.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    // Clearing the text as well means only the background, the selection highlight and the model's
    // colours are drawn under the box.
    fundo.text.clear();
    const QWidget *widget = opcao.widget;
    // When the option carries no widget, the application style is used instead.
    QStyle *estilo = widget ? widget->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &fundo, pintor, widget);

    QStyleOptionViewItem caixa = opcao;
    caixa.rect = fCaixaCentrada(estilo, opcao.rect, widget);
    caixa.state = QStyle::State_Enabled;
    switch (indice.data(Qt::CheckStateRole).toInt()) {
    case Qt::Checked:
        caixa.state |= QStyle::State_On;
        break;
    case Qt::Unchecked:
        caixa.state |= QStyle::State_Off;
        break;
    default:
        // A row that cannot be sent: grey and undetermined.
        caixa.state = QStyle::State_NoChange;
        break;
    }
    estilo->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &caixa, pintor, widget);
}

bool TDelegadoSelecao::editorEvent(QEvent *evento, QAbstractItemModel *modelo, const QStyleOptionViewItem &opcao,
                                   const QModelIndex &indice)
{
    // A cell that is not user-checkable returns false, so the view handles the event as usual.
    if (!(indice.flags() & Qt::ItemIsUserCheckable))
        return false;
    switch (evento->type()) {
    case QEvent::MouseButtonRelease:
        // A release anywhere in the cell counts, not only one on the drawn box. Other buttons, and
        // releases outside the cell, are left to the view.
        if (static_cast<QMouseEvent *>(evento)->button() != Qt::LeftButton
            || !opcao.rect.contains(static_cast<QMouseEvent *>(evento)->position().toPoint()))
            return false;
        break;
    case QEvent::MouseButtonDblClick:
        // A double click on the box ticks it (twice), it does not open the row.
        return true;
    case QEvent::KeyPress: {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla != Qt::Key_Space && tecla != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }
    const int atual = indice.data(Qt::CheckStateRole).toInt();
    // The new value is worked out from the current one: Checked asks for Unchecked, and anything
    // else, including PartiallyChecked, asks for Checked. The model refuses grey rows, so for them
    // this returns false.
    return modelo->setData(indice, atual == Qt::Checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// ---- Grid ---------------------------------------------------------------------------

TGradeExportacao::TGradeExportacao(TModeloGradeExportacao *modelo, QWidget *pai)
    : QTableView(pai), FModelo(modelo), FCabecalho(new TCabecalhoSelecao(this))
{
    setHorizontalHeader(FCabecalho);
    setModel(modelo);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid for "Exportar" and "Consultar"; the arrows move inside.
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is the font height plus 6 pixels; for example, a 16-pixel font gives 22-pixel
    // rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The program's grids alternate white and button-face rows with black text.
    QPalette cores = palette();
    cores.setColor(QPalette::Base, Qt::white);
    cores.setColor(QPalette::AlternateBase, cores.color(QPalette::Button));
    cores.setColor(QPalette::Text, Qt::black);
    setPalette(cores);
    const auto &colunas = modelo->fColunas();
    // Widths come from the model's column list. Column 0 stretches to fill the leftover width, and
    // the other columns can be dragged.
    for (int i = 0; i < colunas.size(); ++i) {
        setColumnWidth(i, colunas.at(i).Largura);
        FCabecalho->setSectionResizeMode(i, i == 0 ? QHeaderView::Stretch : QHeaderView::Interactive);
    }
    if (modelo->fColunaSelecao() >= 0) {
        // Fixed replaces the mode the loop gave this column. The delegate is created with the grid
        // as its parent.
        FCabecalho->setSectionResizeMode(modelo->fColunaSelecao(), QHeaderView::Fixed);
        setItemDelegateForColumn(modelo->fColunaSelecao(), new TDelegadoSelecao(this));
    }
    setProperty("corvexEnterProprio", true);
}

void TGradeExportacao::paintEvent(QPaintEvent *evento)
{
    QTableView::paintEvent(evento);
    // The placeholder is drawn over the normal painting only when the model has no rows, 12 pixels
    // below the viewport's top.
    if (FModelo->rowCount() > 0)
        return;
    QPainter pintor(viewport());
    pintor.setPen(palette().color(QPalette::PlaceholderText));
    pintor.drawText(viewport()->rect().adjusted(0, 12, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                    QStringLiteral("<Nenhum Dado Encontrado>"));
}
