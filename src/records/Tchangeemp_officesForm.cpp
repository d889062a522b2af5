/*
 * Lists the workers of OtherEmp_list, narrows them by name, and moves the selected one into the
 * office given to the constructor. The constructor binds office, period and a match-all pattern,
 * then loads the list. search rewrites only "value" and reloads, so office and period stay bound.
 * selectWorker reads the key of the current row and has OfficeAssignment write the move; it
 * reports the worker and closes only when that succeeds.
 */
#include "records/Tchangeemp_officesForm.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/ScreenRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kNameSearchWidth = 50; // employee_fname / employee_mname / employee_lname

} // namespace

Tchangeemp_officesForm::Tchangeemp_officesForm(TDataCon &con, qint64 officeid,
                                               const QVariant &date1, const QVariant &date2,
                                               QWidget *parent)
    : QDialog(parent), m_con(con), m_offices(con),
      m_list(con.catalogue().query(QStringLiteral("OtherEmp_list"))), m_officeid(officeid)
{
    setObjectName(QStringLiteral("Tchangeemp_officesForm"));
    setWindowTitle(QStringLiteral("Other Employees"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    m_search = Fields::text(this, kNameSearchWidth, QStringLiteral("Search"));
    column->addWidget(m_search);
    column->addWidget(new QLabel(QStringLiteral("Other Employees"), this));
    m_grid = Grids::create(this);
    m_grid->setMinimumSize(420, 380);
    column->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    m_select = new QPushButton(QStringLiteral("Select"), this);
    buttons->addStretch(1);
    buttons->addWidget(m_select);
    column->addLayout(buttons);

    // The search starts empty.
    m_list.setParam(QStringLiteral("officeid"), m_officeid);
    m_list.setParam(QStringLiteral("date1"), date1);
    m_list.setParam(QStringLiteral("date2"), date2);
    m_list.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_list.refresh(m_con);
    // jo_employeeid is loaded with each row, under two headings only, so that selectWorker can
    // read the key.
    Grids::showList(m_grid, m_list.model(), {"row_number", "fullname", "jo_employeeid"},
                    {"No", "Employee Name"}, {"jo_employeeid"});

    Fields::onSearch(m_search, this, [this](const QString &text) { search(text); });
    connect(m_select, &QPushButton::clicked, this, &Tchangeemp_officesForm::selectWorker);
}

void Tchangeemp_officesForm::search(const QString &text)
{
    // The text is matched anywhere in the name: "ana" becomes "%ana%".
    m_list.setParam(QStringLiteral("value"), QLatin1Char('%') + text + QLatin1Char('%'));
    m_list.refresh(m_con);
}

void Tchangeemp_officesForm::selectWorker()
{
    const QVariant worker = Grids::currentValue(m_grid, QStringLiteral("jo_employeeid"));
    // No current row gives a null key; a failed move also leaves the dialog open with nothing
    // reported.
    if (worker.isNull() || !m_offices.assignOffice(worker.toLongLong(), m_officeid))
        return;
    ScreenRegistry::setChosen(this, {{QStringLiteral("jo_employeeid"), worker}});
    accept();
}
