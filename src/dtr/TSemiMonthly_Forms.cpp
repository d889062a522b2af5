/*
 * A frameless popup with three buttons, First, Second and Monthly; each one closes the popup and
 * then emits chosen with its mode. popup stores the trimmed month name, enables only the buttons
 * marked in offered, then sizes, places and shows the dialog. caption builds the display text for
 * a mode and gives an empty string for DtrMode::None.
 */
#include "dtr/TSemiMonthly_Forms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSemiMonthly_Forms::TSemiMonthly_Forms(QWidget *parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TSemiMonthly_Forms"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Semi-monthly"), this));
    auto *row = new QHBoxLayout;
    const QPair<DtrMode, const char *> buttons[] = {
        {DtrMode::First, "First"}, {DtrMode::Second, "Second"}, {DtrMode::Monthly, "Monthly"}};
    for (const auto &[mode, text] : buttons) {
        auto *b = new QPushButton(QLatin1String(text), this);
        // Stored at int(mode), so offered[m] in popup enables the button of the mode whose value
        // is m.
        m_buttons[int(mode)] = b;
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, mode = mode] {
            close();
            emit chosen(mode);
        });
    }
    layout->addLayout(row);
}

void TSemiMonthly_Forms::popup(const QString &fixed_month, const bool offered[3], const QPoint &pos)
{
    m_fixed_month = fixed_month.trimmed();
    for (int m = 0; m < 3; ++m)
        m_buttons[m]->setEnabled(offered[m]);
    adjustSize();
    move(pos);
    show();
}

QString TSemiMonthly_Forms::caption(DtrMode mode, const QString &monthName)
{
    switch (mode) {
    case DtrMode::Monthly:
        return QStringLiteral("Monthly - ") + monthName.trimmed();
    case DtrMode::First:
        return QStringLiteral("First Quincena - ") + monthName.trimmed();
    case DtrMode::Second:
        return QStringLiteral("Second Quincena - ") + monthName.trimmed();
    case DtrMode::None:
        break;
    }
    return {};
}
