/*
 * Drives the individual schedule screen: a worker grid filtered by office and name through the
 * "Indi_Schlist" named query, a 31-box calendar, a month box and twelve month status rows. set()
 * fixes the worker in m_indschempid and loads that worker's months and statuses. monthChosen() or
 * editMonth() then loads a MonthPlan from IndividualSchedules into the day boxes, and a day click
 * opens the shared TPopupSch_Forms picker for one date. The picker's written signal repaints the
 * days it changed, and done() commits the month. m_fulldate holds the month on screen and gates
 * both the picker and the commit.
 */
#include "schedules/TInd_JOScheduleFrames.h"

#include "records/OfficeLibrary.h"

#include "core/MonthNames.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"
#include "schedules/DayBox.h"
#include "schedules/ScheduleRefused.h"
#include "schedules/TPopupSch_Forms.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/Messages.h"
#include "ui/OfficePicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

// Defined with the layout builders. It puts SlotIconDelegate on the icon column and moves that
// column to the front.
void installSlotIcons(QTableView *grid, int iconColumn, int flagColumn);

TInd_JOScheduleFrames::TInd_JOScheduleFrames(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con), m_schedules(con),
      m_list(con.catalogue().query(QStringLiteral("Indi_Schlist"))),
      m_wYear(QDate::currentDate().year())
{
    setObjectName(QStringLiteral("TInd_JOScheduleFrames"));
    buildLayout();
    m_view->setOffices(OfficeLibrary(con).officeNames(), QLatin1String(kAllEmployees));
    {
        const QSignalBlocker quiet(m_view); // the list below starts on every worker anyway
        m_view->choose(OfficePicker::kAll);
    }
    hideallmonths();
    clear_status();

    // "%" in both parameters lists every office and every name.
    m_list.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_list.setParam(QStringLiteral("name"), QStringLiteral("%"));
    m_list.refresh(m_con);
    m_grid->setModel(m_list.model());
    Grids::setColumns(m_grid, {"ind_blank", "jo_employeeid", "ind_sch", "fullname", "date_results"},
                      {". . .", "", "", "Fullname", ""},
                      {"jo_employeeid", "ind_sch", "date_results"});
    const QSqlRecord fields = m_list.model()->record();
    installSlotIcons(m_grid, fields.indexOf(QStringLiteral("ind_blank")),
                     fields.indexOf(QStringLiteral("ind_sch")));
    m_grid->setColumnWidth(fields.indexOf(QStringLiteral("fullname")), 270);

    connect(m_view, &OfficePicker::officeChosen, this, &TInd_JOScheduleFrames::viewChanged);
    Fields::onSearch(m_search, this, [this](const QString &text) { searchChanged(text); });
    connect(m_set, &QPushButton::clicked, this, &TInd_JOScheduleFrames::set);
    connect(m_month, &QComboBox::textActivated, this, &TInd_JOScheduleFrames::monthChosen);
    connect(m_done, &QPushButton::clicked, this, &TInd_JOScheduleFrames::done);
}

TInd_JOScheduleFrames::~TInd_JOScheduleFrames()
{
    // The picker is created in AfterCreation with only the connection as argument, and it is
    // deleted here.
    delete m_picker;
}

void TInd_JOScheduleFrames::AfterCreation()
{
    TFrameBaseMenu::AfterCreation();
    // A repeated AfterCreation call returns here, so there is only ever one picker and one
    // connection to it.
    if (m_picker)
        return;
    // One picker for the screen's lifetime, a pop-up window of its own.
    m_picker = new TPopupSch_Forms(m_con);
    connect(m_picker, &TPopupSch_Forms::written, this, &TInd_JOScheduleFrames::written);
}

std::pair<int, int> TInd_JOScheduleFrames::doneCell() const
{
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // The position is read from the layout each time, so it reflects the cell showMonth last moved
    // DONE to.
    m_calendar->getItemPosition(m_calendar->indexOf(m_done), &row, &column, &rowSpan, &columnSpan);
    return {row, column};
}

void TInd_JOScheduleFrames::viewChanged(qint64 officeid)
{
    // The list matches the office key as text: "%" is every office.
    const QVariant value =
        officeid == OfficePicker::kAll ? QStringLiteral("%") : QString::number(officeid);
    m_list.setParam(QStringLiteral("value"), value);
    m_list.refresh(m_con);
}

void TInd_JOScheduleFrames::searchChanged(const QString &text)
{
    // The escaped text is followed by '%', so the search matches names that start with what was
    // typed.
    m_list.setParam(QStringLiteral("name"), SqlText::likeLiteral(text) + QLatin1Char('%'));
    m_list.refresh(m_con);
}

void TInd_JOScheduleFrames::set()
{
    // The counters are reset before the id check, so pressing Set with no row selected still
    // clears them.
    m_scheduled->setText(QStringLiteral("00/"));
    m_workingDays->setText(QStringLiteral("# Working Days"));
    const QVariant id = Grids::currentValue(m_grid, QStringLiteral("jo_employeeid"));
    if (id.isNull())
        return;
    m_indschempid = id.toLongLong();
    m_name->setText(QStringLiteral("Name : ") +
                    Grids::currentValue(m_grid, QStringLiteral("fullname")).toString());
    m_antidup = Grids::currentValue(m_grid, QStringLiteral("ind_sch")).toString();
    m_month->setEnabled(true);
    m_month->clear();
    m_month->addItems(m_schedules.schedulableMonths(m_indschempid));
    // With -1 no month is selected, so the first textActivated is a real choice.
    m_month->setCurrentIndex(-1);
    hideallmonths();
    clear_status();
    m_monthName->setText(QStringLiteral("MONTH"));
    // The in-progress month is struck through with its EDIT button enabled; committed months are
    // ticked and underlined.
    const MonthStatus status = m_schedules.update_status(m_indschempid);
    if (status.inProgress)
        markMonth(*status.inProgress, false);
    for (int month : status.committed)
        markMonth(month, true);
}

void TInd_JOScheduleFrames::monthChosen(const QString &name)
{
    const int month = MonthNames::number(name);
    // An unknown month name (number 0), or no worker set yet, ends here.
    if (month == 0 || m_indschempid == 0)
        return;
    const QDate first(m_wYear, month, 1);
    MonthPlan plan;
    try {
        // A refused set-up leaves the screen as it was.
        plan = m_schedules.setUp(m_indschempid, first);
    } catch (const ScheduleRefused &refused) {
        Messages::warning(this, refused.message());
        return;
    }
    m_scheduled->setText(QStringLiteral("00/"));
    // choose() hides and blanks every box before view_all shows only the plan's days.
    choose(first);
    markMonth(month, false);
    m_antidup = QStringLiteral("1");
    // The list is refreshed after the set-up so the worker's icon reflects the new slots.
    m_list.refresh(m_con);
    view_all(plan);
}

void TInd_JOScheduleFrames::choose(const QDate &month)
{
    allblack();
    hideallmonths();
    m_fulldate = month;
    m_monthName->setText(QLocale(QLocale::English).monthName(month.month()));
}

void TInd_JOScheduleFrames::view_all(const MonthPlan &plan)
{
    showMonth(plan);
}

void TInd_JOScheduleFrames::editMonth(int month)
{
    if (m_indschempid == 0)
        return;
    choose(QDate(m_wYear, month, 1));
    db_tmpedit();
}

void TInd_JOScheduleFrames::db_tmpedit()
{
    const MonthPlan plan = m_schedules.db_tmpedit(m_indschempid);
    if (plan.days.isEmpty())
        return;
    m_fulldate = plan.month;
    m_monthName->setText(QLocale(QLocale::English).monthName(plan.month.month()));
    showMonth(plan);
}

void TInd_JOScheduleFrames::showMonth(const MonthPlan &plan)
{
    for (const DaySlot &slot : plan.days) {
        // dayss is the 1-based day of the month, so box dayss - 1 in m_days is that day.
        DayBox *box = m_days.at(slot.dayss - 1);
        box->showSlot(slot);
        box->show();
    }
    // "DONE" sits in the cell after the month's last day, in the fifth row.
    const int last = int(plan.days.size());
    m_calendar->removeWidget(m_done);
    // Day 29 sits at row 4, column 0. A 31-day month puts DONE at column 3, a 30-day month at
    // column 2, and a 28-day month at column 0 of an otherwise empty fifth row.
    m_calendar->addWidget(m_done, 4, last - 28);
    m_done->show();
    // Once a month has been committed since the screen opened, DONE stays disabled for every
    // month.
    m_done->setEnabled(!m_committedHere);
    m_scheduled->setText(plan.counts.scheduledLabel());
    m_workingDays->setText(plan.counts.workingDaysLabel());
}

void TInd_JOScheduleFrames::dayClicked(int day)
{
    // A day holding a night's tail gets its own shift through "Add".
    if (!dayBox(day)->addButton()->isHidden())
        return;
    // Mode "0" opens the picker for the day itself. addClicked passes "1" together with the text
    // of the first line.
    popupsch(day, QStringLiteral("0"));
}

void TInd_JOScheduleFrames::addClicked(int day)
{
    popupsch(day, QStringLiteral("1"), dayBox(day)->firstLine()->text());
}

void TInd_JOScheduleFrames::popupsch(int day, const QString &mode, const QString &firstTimes)
{
    if (!m_picker || !m_fulldate.isValid())
        return;
    const QDate date(m_fulldate.year(), m_fulldate.month(), day);
    m_picker->target(m_indschempid, date, mode, firstTimes);
    // The picker opens at the mouse position.
    m_picker->move(QCursor::pos());
    m_picker->show();
}

void TInd_JOScheduleFrames::written(const ShiftAssignment::Result &result)
{
    for (const DaySlot &slot : result.days) {
        // Only month numbers are compared. Slots outside the month on screen, such as a night's
        // tail on the next month's first day, are skipped.
        if (slot.date.isValid() && slot.date.month() == m_fulldate.month())
            m_days.at(slot.dayss - 1)->showSlot(slot);
    }
    // Only the scheduled count is updated; the working-days label keeps its value.
    m_scheduled->setText(result.scheduled + QLatin1Char('/'));
}

void TInd_JOScheduleFrames::done()
{
    // A disabled DONE, meaning a commit has already happened in this session, blocks another
    // commit.
    if (!m_fulldate.isValid() || !m_done->isEnabled())
        return;
    if (!Messages::ask(this, QStringLiteral("Are you sure each schedule exact for this month?"),
                       QStringLiteral("Information"), QMessageBox::Information))
        return;
    try {
        m_schedules.commit(m_indschempid, m_fulldate);
    } catch (const ScheduleRefused &refused) {
        Messages::warning(this, refused.message());
        return;
    }
    // Set before the UI changes, so showMonth keeps DONE disabled for any month shown later.
    m_committedHere = true;
    m_done->setEnabled(false);
    markMonth(m_fulldate.month(), true);
}
