/*
 * Searches workers by name in the catalogue query "Employee_list", whose "value" parameter takes a
 * pattern. The list starts with "%" to show every worker, and each keystroke in the search box
 * rebinds the pattern and reloads it. A double-click stores the worker's id for chosenWorker() and
 * puts the name in the label. The year box and the second grid are created and laid out here, and
 * nothing in this file fills them.
 */
#include "payroll/TPayment_EmployeeForms.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"
#include "ui/Fields.h"
#include "ui/Grids.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

TPayment_EmployeeForms::TPayment_EmployeeForms(TDataCon &con, QWidget *parent)
    : QDialog(parent), m_con(con), m_list(con.catalogue().query(QStringLiteral("Employee_list")))
{
    setObjectName(QStringLiteral("TPayment_EmployeeForms"));
    setWindowTitle(QStringLiteral("Salary history for Employee"));
    auto *layout = new QGridLayout(this);
    m_search = Fields::text(this, 50, QStringLiteral("Search"));
    m_grid = Grids::create(this);
    m_name = new QLabel(QStringLiteral("Employee's Name : "), this);
    auto *year = Fields::digits(this, 4);
    auto *history = Grids::create(this);
    layout->addWidget(m_search, 0, 0);
    // The worker list spans rows 1 and 2 of the left column; the name, year and second grid sit to
    // its right.
    layout->addWidget(m_grid, 1, 0, 2, 1);
    layout->addWidget(m_name, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Year :"), this), 1, 1);
    layout->addWidget(year, 1, 2);
    layout->addWidget(history, 2, 1, 1, 2);
    m_list.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_list.refresh(m_con);
    m_grid->setModel(m_list.model());
    Grids::setColumns(m_grid, {"fullname"}, {"Employee's Fullname"}, {"jo_employeeid"});
    connect(m_search, &QLineEdit::textChanged, this, &TPayment_EmployeeForms::search);
    connect(m_grid, &QTableView::doubleClicked, this, &TPayment_EmployeeForms::choose);
    resize(760, 420);
}

void TPayment_EmployeeForms::search(const QString &text)
{
    // The typed text goes through SqlText::likeLiteral and gets a trailing %, so it matches as a
    // prefix of the name.
    m_list.setParam(QStringLiteral("value"), SqlText::likeLiteral(text) + QStringLiteral("%"));
    m_list.refresh(m_con);
}

void TPayment_EmployeeForms::choose()
{
    const QVariant id = Grids::currentValue(m_grid, QStringLiteral("jo_employeeid"));
    // No current row: the chosen worker and the label stay as they were.
    if (id.isNull())
        return;
    m_worker = id.toLongLong();
    m_name->setText(QStringLiteral("Employee's Name : ") +
                    Grids::currentValue(m_grid, QStringLiteral("fullname")).toString());
}
