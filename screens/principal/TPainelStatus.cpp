/*
 * Lets a status panel ask for a width of its own while the layout may shrink it to zero, and draws
 * the text elided to whatever width it gets.
 */
#include "screens/principal/TPainelStatus.h"

#include <QPainter>

void TPainelStatus::pDefinirLargura(int largura)
{
    m_largura = largura;
    // updateGeometry makes the status bar lay out again with the new hint.
    updateGeometry();
}

QSize TPainelStatus::sizeHint() const
{
    return {m_largura, QLabel::sizeHint().height()};
}

QSize TPainelStatus::minimumSizeHint() const
{
    // A minimum width of 0 lets the bar squeeze the panel away; the height stays the label's own.
    return {0, QLabel::minimumSizeHint().height()};
}

void TPainelStatus::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    drawFrame(&pintor);
    const QRect area = contentsRect();
    pintor.setPen(palette().color(QPalette::WindowText));
    // Text wider than the area is cut and ends in an ellipsis at the right.
    pintor.drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                    fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
}
