/*
 * Builds the modal holiday dialog: a form for the name, the date and the regular flag, a grid fed
 * by the "Holidays_listQuery" named query, and an Apply row with a count and a progress bar. The
 * constructor calls rollYear before the first refresh, so the list already shows this year's
 * dates. Double-clicking a row loads it and sets m_status_all to "edit", which sends save() to
 * updateLoaded instead of insert; a successful update sets it back to "save". insert records the
 * added date in m_datess, and that date is what enables Apply and what applyHoliday passes on.
 */
#include "schedules/THolidays_Forms.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "ui/DateBox.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The holiday's date as "mmmm dd": the year is the calendar's own.
class MonthDayDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &) const override
    {
        // The locale argument is ignored, so month names are always English: 2024-12-25 shows as
        // "December 25".
        return QLocale(QLocale::English).toString(value.toDate(), QStringLiteral("MMMM dd"));
    }
};

} // namespace

THolidays_Forms::THolidays_Forms(TDataCon &con, QWidget *parent)
    : QDialog(parent), m_con(con), m_calendar(con),
      m_list(con.catalogue().query(QStringLiteral("Holidays_listQuery")))
{
    setObjectName(QStringLiteral("THolidays_Forms"));
    setWindowTitle(QStringLiteral("Holidays"));
    setModal(true);
    buildForm();
    // This runs before the first refresh so that the grid shows the dates after they have been
    // moved.
    m_calendar.rollYear();
    // A null current_month lists every holiday. viewChanged sets it to 1 to show the current month
    // only.
    m_list.setParam(QStringLiteral("current_month"), QVariant());
    m_list.refresh(m_con);
    m_grid->setModel(m_list.model());
    Grids::setColumns(m_grid, {"descriptions", "holidayid", "holiday_date", "holiday_status"},
                      {"Holidays", "", "Date", "Status"}, {"holidayid"});
    const QSqlRecord fields = m_list.model()->record();
    // The column is found by name in the model's record, so the delegate stays on the date column
    // even if the query's column order changes.
    m_grid->setItemDelegateForColumn(fields.indexOf("holiday_date"), new MonthDayDelegate(m_grid));
    m_grid->setAlternatingRowColors(true);
    m_grid->horizontalHeader()->setSectionResizeMode(fields.indexOf("descriptions"),
                                                     QHeaderView::Stretch);
    // The year is taken from the workstation's clock.
    m_year->setText(QStringLiteral("YEAR : ") + QString::number(QDate::currentDate().year()));
}

void THolidays_Forms::buildForm()
{
    m_year = new QLabel(this);
    QFont big = m_year->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    m_year->setFont(big);
    m_view = Fields::list(this, {QStringLiteral("Current Month"), QStringLiteral("All")});
    // The box starts with nothing selected, which matches the full list the constructor loads.
    m_view->setCurrentIndex(-1);
    auto *top = new QHBoxLayout;
    top->addWidget(m_year);
    top->addStretch(1);
    top->addWidget(new QLabel(QStringLiteral("View selection :"), this));
    top->addWidget(m_view);

    auto *group = new QGroupBox(QStringLiteral("Add/Update"), this);
    m_name = Fields::text(group, HolidayCalendar::kDescriptionsWidth);
    m_date = new DateBox(group);
    m_regular = new QCheckBox(QStringLiteral("Regular Holidays"), group);
    m_save = new QPushButton(QStringLiteral("Add"), group);
    m_delete = new QPushButton(QStringLiteral("Delete"), group);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Holiday :"), m_name);
    form->addRow(QStringLiteral("Date :"), m_date);
    form->addRow(QString(), m_regular);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_delete);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(form);
    groupLayout->addLayout(buttons);

    m_grid = Grids::create(this);
    m_apply = new QPushButton(QStringLiteral("Apply"), this);
    // It stays disabled until insert adds a holiday and records its date.
    m_apply->setEnabled(false);
    m_affected = new QLabel(QStringLiteral("0 employee"), this);
    m_progress = new QProgressBar(this);
    m_progress->setValue(0);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_apply);
    bottom->addWidget(m_affected);
    bottom->addWidget(m_progress, 1);

    auto *column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(group);
    column->addWidget(m_grid, 1);
    column->addLayout(bottom);
    setMinimumSize(520, 560);

    // activated fires only on a user choice, so setting the index to -1 above does not trigger a
    // refresh.
    connect(m_view, &QComboBox::activated, this, &THolidays_Forms::viewChanged);
    connect(m_grid, &QTableView::doubleClicked, this, &THolidays_Forms::loadRow);
    connect(m_save, &QPushButton::clicked, this, &THolidays_Forms::save);
    connect(m_delete, &QPushButton::clicked, this, &THolidays_Forms::deleteHoliday);
    connect(m_apply, &QPushButton::clicked, this, &THolidays_Forms::applyHoliday);
}

QString THolidays_Forms::holiday_stat() const
{
    return m_regular->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void THolidays_Forms::viewChanged(int index)
{
    // "Current Month" is the server's month, like the year the list keeps.
    m_list.setParam(QStringLiteral("current_month"), index == 0 ? QVariant(1) : QVariant());
    m_list.refresh(m_con);
}

void THolidays_Forms::loadRow()
{
    const QVariant id = Grids::currentValue(m_grid, QStringLiteral("holidayid"));
    if (id.isNull())
        return;
    const auto h = m_calendar.holiday(id.toLongLong());
    if (!h)
        return;
    m_name->setText(h->descriptions);
    m_date->setValue(h->holiday_date);
    m_holidayid = h->holidayid;
    m_regular->setChecked(h->holiday_status == 1);
    // Until updateLoaded succeeds, save() updates m_holidayid instead of adding a new holiday.
    m_status_all = QStringLiteral("edit");
    m_save->setText(QStringLiteral("Update"));
}

void THolidays_Forms::save()
{
    const QString name = m_name->text();
    const QDate date = m_date->value();
    // A blank name or an invalid or empty date is ignored without a message.
    if (!date.isValid() || name.isEmpty())
        return;
    if (m_status_all == QLatin1String("edit"))
        updateLoaded(name, date);
    else
        insert(name, date);
}

void THolidays_Forms::insert(const QString &name, const QDate &date)
{
    const QString taken = QStringLiteral("Holiday is already encoded!");
    // The date is checked before the confirmation. add can still return nothing if the date is
    // taken in the meantime.
    if (m_calendar.isTaken(date)) {
        Messages::warning(this, taken);
        return;
    }
    if (!Messages::ask(this, QStringLiteral("Are you sure you want to add?")))
        return;
    const std::optional<int> affected = m_calendar.add(name, date, holiday_stat().toInt());
    if (!affected) { // added on another workstation meanwhile
        Messages::warning(this, taken);
        return;
    }
    m_affected->setText(QString::number(*affected) + QStringLiteral(" employees were affected"));
    // With 0 affected, qMax makes the range 0..1. A 0..0 range would make Qt draw a busy bar.
    m_progress->setMaximum(qMax(*affected, 1));
    m_progress->setValue(0);
    m_apply->setEnabled(true);
    // Only the most recently added date is kept. Apply works on it, not on a loaded or edited
    // holiday.
    m_datess = date;
    clearInputs();
    m_list.refresh(m_con);
}

void THolidays_Forms::updateLoaded(const QString &name, const QDate &date)
{
    const QString refused = QStringLiteral("Unable to save!");
    // The loaded holiday is left out of the check, so keeping its own date is not a clash.
    if (m_calendar.isTaken(date, m_holidayid)) {
        Messages::notice(this, refused, QMessageBox::Question);
        return;
    }
    if (!Messages::ask(this, QStringLiteral("Are you sure you want to update?")))
        return;
    if (!m_calendar.update(m_holidayid, name, date, holiday_stat().toInt())) {
        Messages::notice(this, refused, QMessageBox::Question);
        return;
    }
    clearInputs();
    m_list.refresh(m_con);
    // After the first update the button reads "Save"; it started as "Add".
    m_status_all = QStringLiteral("save");
    m_save->setText(QStringLiteral("Save"));
}

void THolidays_Forms::clearInputs()
{
    m_name->clear();
    m_date->clear();
    m_regular->setChecked(false);
}

void THolidays_Forms::deleteHoliday()
{
    const QVariant id = Grids::currentValue(m_grid, QStringLiteral("holidayid"));
    if (id.isNull())
        return;
    if (!Messages::ask(this, QStringLiteral("Are you sure you want to Delete?")))
        return;
    m_calendar.remove(id.toLongLong());
    // The list is refreshed whether or not a row was deleted.
    m_list.refresh(m_con);
}

void THolidays_Forms::applyHoliday()
{
    // There is nothing to apply until insert has succeeded in this dialog.
    if (!m_datess.isValid())
        return;
    // One statement: the bar fills when it returns.
    m_progress->setValue(0);
    // The call blocks, so the bar goes straight from 0 to full. qMax draws a result of zero rows
    // as a full bar rather than a busy one.
    const int rows = m_calendar.apply(m_datess);
    m_progress->setMaximum(qMax(rows, 1));
    m_progress->setValue(qMax(rows, 1));
}
