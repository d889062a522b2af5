/*
 * Paints a faint seal of two rings and a name onto a 150-pixel transparent pixmap. It returns the
 * seal in a fixed-size label that lets mouse clicks pass through to whatever lies beneath.
 */
#include "shell/Watermark.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace Watermark {

QLabel *create(QWidget *parent)
{
    const int size = 150;
    QPixmap seal(size, size);
    seal.fill(Qt::transparent);
    {
        QPainter p(&seal);
        p.setRenderHint(QPainter::Antialiasing);
        // Opacity 0.12 applies to both rings and the text drawn after it.
        p.setOpacity(0.12);
        QPen pen(QColor(0x1f, 0x4f, 0x82), 5);
        p.setPen(pen);
        // Insets of 6 and 18 keep the 5- and 2-pixel pens inside the pixmap's edges.
        p.drawEllipse(QRectF(6, 6, size - 12, size - 12));
        pen.setWidth(2);
        p.setPen(pen);
        p.drawEllipse(QRectF(18, 18, size - 36, size - 36));
        QFont font(QStringLiteral("Liberation Serif"));
        font.setBold(true);
        font.setPixelSize(24);
        p.setFont(font);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("TALVORO"));
    }
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("Watermark"));
    label->setPixmap(seal);
    label->setFixedSize(size, size);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

} // namespace Watermark
