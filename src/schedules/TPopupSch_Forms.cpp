/*
 * Pop-up shift picker for one worker's day. target() records the worker, day and mode, binds the
 * "after" parameter of the "Schedule_ex8" query and refreshes the list; it must run before a pick
 * or reset. A double-click or "Reset" calls ShiftAssignment through done(), which closes the
 * pop-up and either emits written with the result or shows the refusal message.
 */
#include "schedules/TPopupSch_Forms.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "schedules/ScheduleRefused.h"
#include "ui/Grids.h"
#include "ui/Messages.h"

#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

TPopupSch_Forms::TPopupSch_Forms(TDataCon &con, QWidget *parent)
    : QFrame(parent, Qt::Popup), m_con(con), m_assign(con),
      m_list(con.catalogue().query(QStringLiteral("Schedule_ex8")))
{
    setObjectName(QStringLiteral("TPopupSch_Forms"));
    setFrameShape(QFrame::Box);
    m_grid = Grids::create(this);
    m_reset = new QPushButton(QStringLiteral("Reset"), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->addWidget(m_grid, 1);
    column->addWidget(m_reset);
    resize(236, 260);
    connect(m_grid, &QTableView::doubleClicked, this, &TPopupSch_Forms::pickCurrent);
    connect(m_reset, &QPushButton::clicked, this, &TPopupSch_Forms::resetDay);
}

void TPopupSch_Forms::target(qint64 empschid, const QDate &datess, const QString &modesss,
                             const QString &first_times)
{
    m_empschid = empschid;
    m_datess = datess;
    m_modesss = modesss;
    m_lastdayMonths = IndividualSchedules::lastDayOf(datess);
    // Mode "1" lists only the shifts that start after the tail's end.
    QVariant after;
    // Mode "0" leaves "after" null; mode "1" binds the tail's end in 24-hour form, e.g. "07:00 PM"
    // becomes "19:00". Text that does not parse as "hh:mm AP" binds "23:59".
    if (modesss == QLatin1String("1")) {
        const QTime end = QLocale(QLocale::English).toTime(first_times, QStringLiteral("hh:mm AP"));
        after = end.isValid() ? QVariant(end.toString(QStringLiteral("HH:mm")))
                              : QVariant(QStringLiteral("23:59"));
    }
    m_list.setParam(QStringLiteral("after"), after);
    m_list.refresh(m_con);
    // The model is rebound only when it has changed, so a repeated target() keeps the grid's
    // existing model.
    if (m_grid->model() != m_list.model())
        m_grid->setModel(m_list.model());
    Grids::setColumns(m_grid, {"start_at1", "end_at"}, {"Start", "End"});
    const QSqlRecord fields = m_list.model()->record();
    m_grid->setColumnWidth(fields.indexOf(QStringLiteral("start_at1")), 100);
    m_grid->setColumnWidth(fields.indexOf(QStringLiteral("end_at")), 100);
    // Day 1's tail belongs to the month before: it is not reset from here.
    m_reset->setVisible(!(modesss == QLatin1String("1") && datess.day() == 1));
}

// The write runs synchronously inside this call, which lets the callers' lambdas capture by
// reference.
void TPopupSch_Forms::done(const std::function<ShiftAssignment::Result()> &write)
{
    try {
        const ShiftAssignment::Result result = write();
        close();
        emit written(result);
    } catch (const ScheduleRefused &refused) {
        close();
        // The message goes to the parent because the pop-up has just closed.
        Messages::warning(parentWidget(), refused.message());
    }
}

void TPopupSch_Forms::pickCurrent()
{
    const QVariant id = Grids::currentValue(m_grid, QStringLiteral("duty_schid"));
    if (id.isNull())
        return;
    // Mode "1" writes a second shift; any other mode text writes the main shift.
    const auto mode = m_modesss == QLatin1String("1") ? ShiftAssignment::Mode::Second
                                                      : ShiftAssignment::Mode::Main;
    done([&] { return m_assign.pick(m_empschid, m_datess, id.toLongLong(), mode); });
}

void TPopupSch_Forms::resetDay()
{
    done([&] { return m_assign.reset(m_empschid, m_datess); });
}
