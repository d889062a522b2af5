/*
 * Builds the day grid once as buttons and framed labels held in fixed arrays indexed by day minus
 * one, every one hidden at the end of construction. showPeriod always starts from hideAll, so
 * nothing from an earlier period or worker lingers. It then shows only the period's days and the
 * footers. Pressing a day button emits dayPressed with that day's number.
 */
#include "dtr/DtrDayGrid.h"

#include "core/Money.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// A sunken, centred panel at least 72 pixels wide, used for every time cell and every footer
// figure.
QLabel *cellLabel(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(72);
    return l;
}

// Two decimals, so 7.5 minutes shows as "7.50".
QString minutes(double m)
{
    return QString::number(m, 'f', 2);
}

} // namespace

DtrDayGrid::DtrDayGrid(QWidget *parent) : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(2);
    const char *heads[] = {"", "IN", "OUT", "IN", "OUT", "Tardy"};
    for (int side = 0; side < 2; ++side) {
        // Each half takes seven columns: the day button, four times, Tardy and one empty column.
        // The right half therefore starts at column 7.
        const int col = side * 7;
        for (int h = 0; h < 6; ++h)
            grid->addWidget(new QLabel(QLatin1String(heads[h]), this), 0, col + h, Qt::AlignCenter);
        // The right half has one row more (days 16 to 31), so the footers start at row 17, below
        // its last day.
        const int first = side == 0 ? 1 : 16, last = side == 0 ? 15 : 31;
        for (int day = first; day <= last; ++day) {
            const int row = day - first + 1;
            auto *button = new QPushButton(QString::number(day), this);
            button->setFixedWidth(34);
            // The day is captured by value, so each button reports its own number.
            connect(button, &QPushButton::clicked, this, [this, day] { emit dayPressed(day); });
            m_buttons[day - 1] = button;
            grid->addWidget(button, row, col);
            for (int c = 0; c < 5; ++c) {
                m_cells[day - 1][c] = cellLabel(this);
                grid->addWidget(m_cells[day - 1][c], row, col + 1 + c);
            }
        }
    }
    // Puts a right-aligned caption over span columns with a value cell after it. Both are recorded
    // in m_footers, so hideAll and showPeriod toggle them together.
    auto footer = [&](const QString &caption, int row, int col, int span) {
        auto *label = new QLabel(caption, this);
        auto *value = cellLabel(this);
        grid->addWidget(label, row, col, 1, span, Qt::AlignRight);
        grid->addWidget(value, row, col + span);
        m_footers << label << value;
        return std::make_pair(label, value);
    };
    m_sub1 = footer(QStringLiteral("Sub Total"), 17, 0, 5).second;
    m_sub2 = footer(QStringLiteral("Sub Total"), 17, 7, 5).second;
    m_total = footer(QStringLiteral("Total Tardy in Minutes"), 18, 7, 5).second;
    m_equiv = footer(QStringLiteral("Equiv. Day"), 19, 7, 5).second;
    // The undertime pair is kept for the layout the clerks know; undertime is counted in
    // "Tardy", so it never shows.
    auto undertime = footer(QStringLiteral("Total Undertime in Minutes"), 18, 0, 5);
    auto undertimeEquiv = footer(QStringLiteral("Equiv. Day"), 19, 0, 5);
    m_undertime = undertime.second;
    m_undertimeEquiv = undertimeEquiv.second;
    // Taken out of m_footers so that showPeriod, which shows every footer, never brings the
    // undertime pair back.
    m_footers.removeAll(undertime.first);
    m_footers.removeAll(undertime.second);
    m_footers.removeAll(undertimeEquiv.first);
    m_footers.removeAll(undertimeEquiv.second);
    grid->setRowStretch(20, 1); // the footers keep their height; the space goes below
    undertime.first->hide();
    undertimeEquiv.first->hide();
    m_undertime->hide();
    m_undertimeEquiv->hide();
    hideAll();
}

void DtrDayGrid::hideAll()
{
    for (int d = 0; d < 31; ++d) {
        m_buttons[d]->hide();
        for (QLabel *c : m_cells[d])
            c->hide();
    }
    for (QWidget *w : m_footers)
        w->hide();
}

void DtrDayGrid::showPeriod(const DtrView &view)
{
    hideAll();
    // With no period, the grid stays fully hidden.
    if (view.mode == DtrMode::None)
        return;
    // Only the days from period_start to period_end are shown, and their cells are cleared first.
    // A day missing from view.days is therefore blank rather than showing earlier times. A period
    // from the 16th to the 30th shows rows 16 to 30 and leaves 31 hidden.
    for (int d = view.period_start.day(); d <= view.period_end.day(); ++d) {
        m_buttons[d - 1]->show();
        for (QLabel *c : m_cells[d - 1]) {
            c->clear();
            c->show();
        }
    }
    for (const DtrDay &day : view.days) {
        // dayss is used as a day of the month, 1 to 31, and indexes the arrays directly.
        QLabel *const *cells = m_cells[day.dayss - 1];
        cells[0]->setText(day.in);
        cells[1]->setText(day.out);
        cells[2]->setText(day.in1);
        cells[3]->setText(day.out1);
        cells[4]->setText(minutes(day.tardy));
    }
    for (QWidget *w : m_footers)
        w->show();
    m_sub1->setText(minutes(view.result1));
    m_sub2->setText(minutes(view.result2));
    m_total->setText(minutes(view.tardy_data));
    // The equivalent day is the tardiness deduction in money, formatted by Money with any commas
    // removed.
    m_equiv->setText(Money::format(view.figures.tardyDeduc).remove(QLatin1Char(',')));
}
