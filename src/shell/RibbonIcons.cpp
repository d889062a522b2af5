#include "shell/RibbonIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace RibbonIcons {
namespace {

QString initials(const QString &caption)
{
    QString letters;
    for (const QString &word : caption.simplified().split(QLatin1Char(' '))) {
        if (!word.isEmpty() && word.at(0).isLetter())
            letters.append(word.at(0).toUpper());
        if (letters.size() == 2)
            break;
    }
    return letters.isEmpty() ? caption.left(1) : letters;
}

} // namespace

QIcon forCommand(const QString &caption)
{
    static const QColor palette[] = {QColor(0x1f, 0x6f, 0xb2), QColor(0x2e, 0x8b, 0x57),
                                     QColor(0xb0, 0x5a, 0x1a), QColor(0x7b, 0x3f, 0xa0),
                                     QColor(0xa8, 0x32, 0x3e), QColor(0x1b, 0x8a, 0x8f)};
    const QColor colour = palette[qHash(caption) % std::size(palette)];
    QIcon icon;
    for (int size : {32, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
        p.fillPath(tile, colour);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setBold(true);
        font.setPixelSize(size * 2 / 5);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, initials(caption));
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace RibbonIcons
