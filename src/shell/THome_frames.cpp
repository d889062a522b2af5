/*
 * Paints the home picture once into a pixmap and shows it on a label that stays centred in the
 * frame on every resize, shifted 70 pixels right of the true centre.
 */
#include "shell/THome_frames.h"

#include <QLabel>
#include <QPainter>

namespace {

QPixmap homePicture()
{
    // A 520 by 260 blue rounded card with three lines of centred white text; the transparent fill
    // keeps the area outside the rounded corners see-through.
    QPixmap pixmap(520, 260);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x4f, 0x82));
    p.drawRoundedRect(QRectF(0, 0, 520, 260), 18, 18);
    p.setPen(Qt::white);
    QFont big(QStringLiteral("Liberation Sans"));
    big.setPixelSize(44);
    big.setBold(true);
    p.setFont(big);
    p.drawText(QRect(0, 60, 520, 70), Qt::AlignCenter, QStringLiteral("Talvoro"));
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPixelSize(17);
    p.setFont(small);
    p.drawText(QRect(0, 135, 520, 30), Qt::AlignCenter,
               QStringLiteral("Job Order Workers - Human Resource Management Office"));
    p.drawText(QRect(0, 165, 520, 30), Qt::AlignCenter, QStringLiteral("City of Brelos"));
    return pixmap;
}

} // namespace

THome_frames::THome_frames(QWidget *parent) : TFrameBaseMenu(parent)
{
    m_panel = new QLabel(this);
    m_panel->setPixmap(homePicture());
    m_panel->adjustSize();
}

void THome_frames::resizeEvent(QResizeEvent *event)
{
    TFrameBaseMenu::resizeEvent(event);
    // For a 1000 by 600 frame the 520 by 260 label lands at (500 - 260 + 70, 300 - 130) = (310,
    // 170).
    m_panel->move(width() / 2 - m_panel->width() / 2 + 70, height() / 2 - m_panel->height() / 2);
}
