/*
 * Draws the program icon as a blue rounded square with a white bold "R", at 16, 32, 48 and 64
 * pixels.
 */
#include "screens/comum/IconePrograma.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

QIcon fIconePrograma()
{
    // Built once on the first call and then returned from the static. At 48 px, the corners have a
    // radius of 8 and the letter is 32 px tall.
    static const QIcon icone = [] {
        QIcon i;
        for (const int lado : {16, 32, 48, 64}) {
            QPixmap imagem(lado, lado);
            imagem.fill(Qt::transparent);
            QPainter p(&imagem);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(0x15, 0x42, 0x8b));
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(QRectF(0, 0, lado, lado), lado / 6.0, lado / 6.0);
            QFont fonte(QStringLiteral("DejaVu Sans"));
            fonte.setBold(true);
            fonte.setPixelSize(lado * 2 / 3);
            p.setFont(fonte);
            p.setPen(Qt::white);
            p.drawText(QRectF(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("R"));
            p.end();
            i.addPixmap(imagem);
        }
        return i;
    }();
    return icone;
}
