/*
 * Draws the funding icon at run time on a 64-pixel transparent square: an outlined, filled circle
 * with one bold character centred in it.
 */
#include "deployment/DeploymentWidgets.h"

#include <QPainter>
#include <QPixmap>

namespace DeploymentWidgets {

QIcon funding()
{
    QPixmap pixmap(64, 64);
    // The transparent fill keeps the corners outside the circle see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x8a, 0x6d, 0x00), 3));
    p.setBrush(QColor(0xf2, 0xc6, 0x2e));
    p.drawEllipse(QRectF(4, 4, 56, 56));
    QFont f = p.font();
    f.setPixelSize(36);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x5c, 0x48, 0x00));
    p.drawText(QRectF(4, 4, 56, 56), Qt::AlignCenter, QString(QChar(0x20B1)));
    return QIcon(pixmap);
}

} // namespace DeploymentWidgets
