// The widgets of the individual schedule screen: the worker column, the calendar and the status
// panel.

#include "schedules/DayBox.h"
#include "schedules/TInd_JOScheduleFrames.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/OfficePicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The ". . ." column: an orange mark for a worker who has day slots, a grey one otherwise,
// square and as high as the row, at the cell's left.
class SlotIconDelegate : public QStyledItemDelegate
{
public:
    SlotIconDelegate(int flagColumn, QObject *parent)
        : QStyledItemDelegate(parent), m_flagColumn(flagColumn)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The base painting comes first so the square is drawn over the selection background.
        QStyledItemDelegate::paint(painter, option, index);
        // The flag comes from the same row's ind_sch column. Any nonzero value gives the orange
        // mark.
        const bool hasSlots = index.sibling(index.row(), m_flagColumn).data().toInt() != 0;
        // The side is the row height minus 4, inset by 2 pixels: a 24-pixel row gets a 20-pixel
        // square at left+2, top+2.
        const int side = option.rect.height() - 4;
        const QRect square(option.rect.left() + 2, option.rect.top() + 2, side, side);
        // save and restore keep the antialiasing, brush and pen from reaching later cells.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(hasSlots ? QColor(0xf0, 0x8c, 0x00) : QColor(0xb0, 0xb0, 0xb0));
        painter->setPen(Qt::NoPen);
        painter->drawRoundedRect(square, 3, 3);
        painter->restore();
    }

private:
    int m_flagColumn;
};

// A bold label made extraPoints larger than the default font.
QLabel *bigLabel(const QString &text, int extraPoints, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(font.pointSize() + extraPoints);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

void TInd_JOScheduleFrames::buildLayout()
{
    auto *caption = bigLabel(QLatin1String(kCaption), 3, this);
    m_name = bigLabel(QStringLiteral("Name : "), 1, this);
    // It shows kSelect and stays disabled until set() loads the worker's months.
    m_month = Fields::list(this, {}, QLatin1String(kSelect));
    m_month->setEnabled(false);
    m_month->setMinimumWidth(180);
    m_monthName = bigLabel(QStringLiteral("MONTH"), 8, this);
    m_scheduled = bigLabel(QStringLiteral("00/"), 4, this);
    m_workingDays = bigLabel(QStringLiteral("# Working Days"), 4, this);

    auto *head = new QHBoxLayout;
    head->addWidget(m_name, 1);
    head->addWidget(new QLabel(QStringLiteral("Month : "), this));
    head->addWidget(m_month);
    auto *counts = new QHBoxLayout;
    counts->addWidget(m_monthName);
    counts->addStretch(1);
    counts->addWidget(m_scheduled);
    counts->addWidget(m_workingDays);

    auto *centre = new QVBoxLayout;
    centre->addWidget(caption);
    centre->addLayout(head);
    centre->addLayout(counts);
    centre->addWidget(buildCalendar(), 1);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->addWidget(buildWorkerColumn());
    row->addLayout(centre, 1);
    // The worker column has a fixed width of 320; the centre takes the stretch.
    row->addWidget(buildStatusPanel());
}

QWidget *TInd_JOScheduleFrames::buildWorkerColumn()
{
    auto *column = new QWidget(this);
    column->setFixedWidth(320);
    m_view = new OfficePicker(column);
    m_search = Fields::text(column, 50, QStringLiteral("Search"));
    setSearchBox(m_search);
    m_set = new QPushButton(QStringLiteral("Set"), column);
    m_grid = Grids::create(column);
    auto *view = new QHBoxLayout;
    view->addWidget(new QLabel(QStringLiteral("View : "), column));
    view->addWidget(m_view, 1);
    auto *search = new QHBoxLayout;
    search->addWidget(m_search, 1);
    search->addWidget(m_set);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(view);
    layout->addLayout(search);
    layout->addWidget(m_grid, 1);
    return column;
}

QWidget *TInd_JOScheduleFrames::buildCalendar()
{
    auto *panel = new QWidget(this);
    m_calendar = new QGridLayout(panel);
    m_calendar->setSpacing(4);
    // Day N in row (N - 1) div 7, column (N - 1) mod 7, whatever its weekday.
    for (int day = 1; day <= 31; ++day) {
        auto *box = new DayBox(day, panel);
        // Day 15 lands at row 2, column 0, and day 31 at row 4, column 2; five rows of seven hold
        // all 31 days.
        m_calendar->addWidget(box, (day - 1) / 7, (day - 1) % 7);
        connect(box, &DayBox::clicked, this, &TInd_JOScheduleFrames::dayClicked);
        connect(box, &DayBox::addClicked, this, &TInd_JOScheduleFrames::addClicked);
        m_days.append(box);
    }
    m_done = new QPushButton(QStringLiteral("DONE"), panel);
    m_done->setMinimumHeight(60);
    QFont bold = m_done->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    m_done->setFont(bold);
    // This is only the starting cell; showMonth moves DONE to just after the month's last day.
    m_calendar->addWidget(m_done, 4, 3);
    return panel;
}

QWidget *TInd_JOScheduleFrames::buildStatusPanel()
{
    auto *panel = new QWidget(this);
    auto *layout = new QGridLayout(panel);
    layout->addWidget(bigLabel(QStringLiteral("Status"), 2, panel), 0, 0, 1, 2);
    static const char *const names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int m = 1; m <= 12; ++m) {
        auto *check = new QCheckBox(QLatin1String(names[m - 1]), panel);
        // Read-only: the box shows a status, it is never ticked by hand.
        check->setAttribute(Qt::WA_TransparentForMouseEvents);
        check->setFocusPolicy(Qt::NoFocus);
        auto *edit = new QPushButton(QStringLiteral("EDIT"), panel);
        layout->addWidget(check, m, 0);
        layout->addWidget(edit, m, 1);
        // m is captured by value, so each EDIT button opens its own month.
        connect(edit, &QPushButton::clicked, this, [this, m] { editMonth(m); });
        m_checks.append(check);
        m_edits.append(edit);
    }
    // The stretch below row 12 keeps the twelve rows at the top.
    layout->setRowStretch(13, 1);
    return panel;
}

void TInd_JOScheduleFrames::hideallmonths()
{
    // Every Add button is hidden too, so showMonth reveals only the days in the plan.
    m_done->hide();
    for (DayBox *box : m_days) {
        box->hide();
        box->addButton()->hide();
    }
}

void TInd_JOScheduleFrames::allblack()
{
    for (DayBox *box : m_days)
        box->blank();
}

void TInd_JOScheduleFrames::clear_status()
{
    for (int m = 1; m <= 12; ++m) {
        QCheckBox *check = m_checks.at(m - 1);
        check->setChecked(false);
        // Resets the widget's own font, which drops the underline or strike-out that markMonth
        // added.
        check->setFont(font());
        check->setStyleSheet(QString());
        // Every EDIT button is disabled here; only markMonth for an in-progress month turns one
        // back on.
        m_edits.at(m - 1)->setEnabled(false);
    }
}

void TInd_JOScheduleFrames::markMonth(int month, bool committed)
{
    // Months outside 1 to 12 are ignored, so a bad status value cannot index past the lists.
    if (month < 1 || month > 12)
        return;
    QCheckBox *check = m_checks.at(month - 1);
    QFont style = font();
    if (committed)
        style.setUnderline(true);
    else
        style.setStrikeOut(true);
    check->setFont(style);
    check->setChecked(committed);
    // Mid tones that read on the light and on the dark skin.
    check->setStyleSheet(committed ? QStringLiteral("color: #2a9d4b;")
                                   : QStringLiteral("color: #3b82f6;"));
    // Only a month still in progress can be opened with EDIT; a committed one cannot.
    m_edits.at(month - 1)->setEnabled(!committed);
}

// The ". . ." icons of the worker grid, once its model is in place.
void installSlotIcons(QTableView *grid, int iconColumn, int flagColumn)
{
    grid->setItemDelegateForColumn(iconColumn, new SlotIconDelegate(flagColumn, grid));
    // The current visual index is looked up first, and the column is moved to the left edge
    // without changing the model's column order.
    grid->horizontalHeader()->moveSection(grid->horizontalHeader()->visualIndex(iconColumn), 0);
    // A narrow width that holds the square alone.
    grid->setColumnWidth(iconColumn, 25);
}
