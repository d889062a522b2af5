/*
 * Shows the payrolls of the Payroll_listApprove query in a grid, filtered by a month taken from
 * this year's payroll dates and by a search prefix, and opens the approval dialog for the
 * double-clicked row. The constructor fills the month list and sets all three query parameters
 * before the first refresh: value1, value (the month, NULL at first) and value2 (a LIKE pattern,
 * "%" at first). chooseMonth and search each change one parameter and refresh, so the other filter
 * stays in force.
 */
#include "payroll/TApproved_payrollFrames.h"

#include "core/MonthNames.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>

TApproved_payrollFrames::TApproved_payrollFrames(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con),
      m_list(con.catalogue().query(QStringLiteral("Payroll_listApprove")))
{
    setObjectName(QStringLiteral("TApproved_payrollFrames"));
    auto *layout = new QGridLayout(this);
    m_month = Fields::list(this, {}, QStringLiteral("- - Select - -"));
    m_search = Fields::text(this, 50);
    setSearchBox(m_search);
    m_grid = Grids::create(this);
    layout->addWidget(new QLabel(QStringLiteral("Month "), this), 0, 0);
    layout->addWidget(m_month, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Search: "), this), 0, 2);
    layout->addWidget(m_search, 0, 3);
    layout->addWidget(m_grid, 1, 0, 1, 4);
    // to_char pads 'Month' to a fixed width, so the names are trimmed before DISTINCT; the outer
    // query sorts by month number, so March comes before May rather than in alphabetical order.
    QSqlQuery months = con.exec(QStringLiteral(
        "SELECT ts.date_month FROM (SELECT DISTINCT trim(to_char(payroll_condate,'Month')) as "
        "date_month, EXTRACT(month FROM payroll_condate) AS m FROM payroll_listid where "
        "EXTRACT(year from payroll_condate) = EXTRACT(year from now())) as ts ORDER BY ts.m"));
    while (months.next())
        m_month->addItem(months.value(0).toString());
    // No month is preselected, so the first refresh runs with a NULL month.
    m_month->setCurrentIndex(-1);
    m_list.setParam(QStringLiteral("value1"), 0);
    m_list.setParam(QStringLiteral("value"), QVariant());
    m_list.setParam(QStringLiteral("value2"), QStringLiteral("%"));
    m_list.refresh(m_con);
    m_grid->setModel(m_list.model());
    Grids::setColumns(m_grid, {"payroll_contrl", "fullname", "amounts"},
                      {"Payroll Control", "Payroll ET AL.", "Amount"},
                      {"payroll_listids", "jo_employeeid", "status_pay"});
    connect(m_month, &QComboBox::textActivated, this, &TApproved_payrollFrames::chooseMonth);
    connect(m_search, &QLineEdit::returnPressed, this, &TApproved_payrollFrames::search);
    connect(m_grid, &QTableView::doubleClicked, this, &TApproved_payrollFrames::openApproval);
}

void TApproved_payrollFrames::chooseMonth(const QString &monthName)
{
    const int m = MonthNames::number(monthName);
    // A result of 0 leaves the list and its month parameter as they were.
    if (m == 0)
        return;
    // The year is always the current one, matching the list, which only holds this year's months;
    // e.g. "March" becomes the first of March this year.
    m_list.setParam(QStringLiteral("value"), QDate(QDate::currentDate().year(), m, 1));
    m_list.refresh(m_con);
}

void TApproved_payrollFrames::search()
{
    // The typed text goes through likeLiteral and gets "%" appended, so a name that begins with
    // the text matches.
    m_list.setParam(QStringLiteral("value2"),
                    SqlText::likeLiteral(m_search->text()) + QStringLiteral("%"));
    m_list.refresh(m_con);
    // The box is cleared, but the pattern it gave stays in the query until the next search.
    m_search->clear();
}

void TApproved_payrollFrames::openApproval()
{
    const QVariant id = Grids::currentValue(m_grid, QStringLiteral("payroll_listids"));
    // A null id means no row is current, and no dialog opens.
    if (id.isNull())
        return;
    ScreenRegistry::execDialog(
        QStringLiteral("TApprovedpay_Forms"),
        {{QStringLiteral("payroll_listids"), id.toLongLong()},
         {QStringLiteral("payroll_contrl"),
          Grids::currentValue(m_grid, QStringLiteral("payroll_contrl"))},
         {QStringLiteral("payee"), Grids::currentValue(m_grid, QStringLiteral("fullname"))},
         {QStringLiteral("amounts"), Grids::currentValue(m_grid, QStringLiteral("amounts"))}});
    // Approved or refused, the list shows the payrolls as they now stand.
    m_list.refresh(m_con);
}
