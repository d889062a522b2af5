/*
 * Builds the options popup. Each caption in the fixed list becomes one flat button stored by
 * caption, and a click emits chosen with that caption. open stores the device's address and
 * status, shows either the full or the offline set of entries, and places the popup at the given
 * point. setBusy locks the entries while a command runs. DeviceIcons draws the coloured power
 * symbol for device items.
 */
#include "devices/DeviceOptionsPopup.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

const QStringList &DeviceOptionsPopup::allEntries()
{
    // Built once, on the first call. The popup's buttons and their order come from this list.
    static const QStringList entries = {
        QStringLiteral("Update Device"),  QStringLiteral("Read Records"),
        QStringLiteral("Get Records"),    QStringLiteral("Set Date/Time"),
        QStringLiteral("Restart Device"), QStringLiteral("Remove Device")};
    return entries;
}

const QStringList &DeviceOptionsPopup::offlineEntries()
{
    // Each caption here must also be in allEntries, because only buttons made from that list exist
    // to be shown.
    static const QStringList entries = {QStringLiteral("Update Device"),
                                        QStringLiteral("Remove Device")};
    return entries;
}

DeviceOptionsPopup::DeviceOptionsPopup(QWidget *parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("DeviceOptionsPopup"));
    setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(2);
    auto *top = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("Device Options"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_close = new QPushButton(QStringLiteral("x"), this);
    m_close->setFlat(true);
    m_close->setFixedWidth(24);
    top->addWidget(title, 1);
    top->addWidget(m_close);
    column->addLayout(top);
    // Since a button's click emits its own caption, the caption is what identifies the command to
    // the listener.
    for (const QString &caption : allEntries()) {
        auto *button = new QPushButton(caption, this);
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 12px;"));
        column->addWidget(button);
        m_entries.insert(caption, button);
        connect(button, &QPushButton::clicked, this, [this, caption] { emit chosen(caption); });
    }
    // Because of Qt::Popup, a click outside the frame also closes it.
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

void DeviceOptionsPopup::open(const QString &ip, const QString &status, const QPoint &globalPos)
{
    m_ip = ip;
    m_status = status;
    // Only the exact status "1" counts as answered. Anything else, including an empty string, gets
    // the offline entries.
    const QStringList &shown = status == QLatin1String("1") ? allEntries() : offlineEntries();
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        it.value()->setVisible(shown.contains(it.key()));
    // Clears a busy state left over from an earlier command.
    setBusy(false);
    // The height fits the entries shown.
    adjustSize();
    // adjustSize takes the now-visible buttons into account. The width is held to at least 180
    // pixels and the height to what the shown entries need, then the popup opens with its top-left
    // corner at globalPos.
    resize(qMax(width(), 180), sizeHint().height());
    move(globalPos);
    show();
}

QStringList DeviceOptionsPopup::shownEntries() const
{
    QStringList shown;
    for (const QString &caption : allEntries()) {
        // isHidden reflects open's setVisible calls even before the popup is shown, when isVisible
        // would be false. The order comes from allEntries, not from the map, which sorts by
        // caption.
        if (!m_entries.value(caption)->isHidden())
            shown.append(caption);
    }
    return shown;
}

void DeviceOptionsPopup::setBusy(bool busy)
{
    m_busy = busy;
    // With every entry and the close button disabled, the only way to dismiss the popup is to
    // click outside it, until setBusy(false).
    for (QPushButton *b : std::as_const(m_entries))
        b->setEnabled(!busy);
    m_close->setEnabled(!busy);
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

QIcon DeviceIcons::status(int image)
{
    // Indexed by image: 0 red, 1 green, 2 amber.
    static const QColor colours[] = {QColor(0xD3, 0x2F, 0x2F), QColor(0x2E, 0x9D, 0x3A),
                                     QColor(0xF2, 0xA9, 0x00)};
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // qBound clamps values out of range, so a negative image draws red and anything above 2 draws
    // amber.
    QPen pen(colours[qBound(0, image, 2)], 5, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    // An open ring with a bar through its gap: the power symbol.
    p.drawArc(QRectF(8, 10, 32, 32), 120 * 16, 300 * 16);
    // The bar runs down the middle at x 24, from above the ring through the gap to just short of
    // its centre.
    p.drawLine(QPointF(24, 5), QPointF(24, 24));
    return QIcon(pixmap);
}
