/*
 * Matches the bank's account rows with workers of this system, one bank row at a time. The bank
 * rows are read once into m_rows at construction. showRow puts the current row into the read-only
 * boxes and copies its name into the search box, whose textChanged signal re-filters the worker
 * grid through search. Enter in the account number box calls assign, which links the account to
 * the worker matched by the search pattern and moves to the next row. A double-click loads a
 * worker's name parts for correction, and m_empid tells correctName which worker they belong to,
 * with 0 meaning none.
 */
#include "bank_tax/TDBP_TempAccountForms.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/Messages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TDBP_TempAccountForms::TDBP_TempAccountForms(TDataCon &con, QWidget *parent)
    : QDialog(parent), m_con(con),
      m_list(con.catalogue().query(QStringLiteral("DBP_TempAccountlist"))),
      m_rows(AccountMatching(con).bankRows())
{
    setObjectName(QStringLiteral("TDBP_TempAccountForms"));
    setWindowTitle(QStringLiteral("Sync Account DBP"));
    resize(760, 560);
    auto *page = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("EDIT FORM"), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    page->addWidget(title);
    auto *bank = new QFormLayout;
    m_bankName = new QLineEdit(this);
    m_bankNumber = new QLineEdit(this);
    m_bankName->setReadOnly(true);
    m_bankNumber->setReadOnly(true);
    bank->addRow(QStringLiteral("DBP Account Name"), m_bankName);
    bank->addRow(QStringLiteral("DBP Account Number"), m_bankNumber);
    page->addLayout(bank);
    auto *walk = new QHBoxLayout;
    m_prev = new QPushButton(QStringLiteral("Prev"), this);
    m_next = new QPushButton(QStringLiteral("Next"), this);
    m_search = Fields::text(this, 120, QStringLiteral("Name%"));
    walk->addWidget(m_prev);
    walk->addWidget(m_next);
    walk->addWidget(new QLabel(QStringLiteral("JO System"), this));
    walk->addWidget(m_search, 1);
    page->addLayout(walk);
    m_grid = Grids::create(this);
    page->addWidget(m_grid, 1);
    auto *names = new QFormLayout;
    // Widths apply per box in caption order: 50 for each name part and 10 for the extension.
    const int widths[] = {50, 50, 50, 10};
    const char *captions[] = {"Firstname ", "Middlename ", "Lastname ", "Extname "};
    for (int i = 0; i < 4; ++i) {
        m_parts[i] =
            Fields::text(this, widths[i], i == 3 ? QStringLiteral("(Ex. Jr, Sr..)") : QString());
        names->addRow(QLatin1String(captions[i]), m_parts[i]);
    }
    m_update = new QPushButton(QStringLiteral("Update"), this);
    m_update->setEnabled(false);
    names->addRow(QString(), m_update);
    page->addLayout(names);

    // The list is bound and shown once with an empty value, before the first showRow puts a name
    // in the search box.
    m_list.setParam(QStringLiteral("value"), QString());
    m_list.refresh(m_con);
    m_grid->setModel(m_list.model());
    Grids::setColumns(m_grid, {"fullname", "jo_employeeid", "account_number"},
                      {"Fullname", "", "Account Number"}, {"jo_employeeid"});
    m_grid->horizontalHeader()->setStretchLastSection(true);

    connect(m_search, &QLineEdit::textChanged, this, &TDBP_TempAccountForms::search);
    connect(m_next, &QPushButton::clicked, this, &TDBP_TempAccountForms::next);
    connect(m_prev, &QPushButton::clicked, this, &TDBP_TempAccountForms::prev);
    connect(m_bankNumber, &QLineEdit::returnPressed, this, &TDBP_TempAccountForms::assign);
    connect(m_grid, &QTableView::doubleClicked, this, &TDBP_TempAccountForms::loadWorker);
    connect(m_update, &QPushButton::clicked, this, &TDBP_TempAccountForms::correctName);
    // Showing row 0 also fills the search box, which filters the grid to that bank name.
    showRow(0);
}

// The list does not wrap: past either end the boxes show the end row again.
void TDBP_TempAccountForms::showRow(int row)
{
    if (m_rows.isEmpty())
        return;
    // Clamped, not wrapped: with 5 rows, showRow(5) shows row 4 and showRow(-1) shows row 0. With
    // no rows, the boxes stay as they are.
    m_row = qBound(0, row, int(m_rows.size()) - 1);
    m_bankName->setText(m_rows.at(m_row).emp_name);
    m_bankNumber->setText(m_rows.at(m_row).account_num);
    // When the text differs, this emits textChanged, so the grid is filtered to names starting
    // with the bank name.
    m_search->setText(m_rows.at(m_row).emp_name);
    // A new bank row drops any worker loaded for correction.
    clearWorker();
}

void TDBP_TempAccountForms::clearWorker()
{
    for (QLineEdit *box : m_parts)
        box->clear();
    m_empid = 0;
    m_update->setEnabled(false);
}

void TDBP_TempAccountForms::next()
{
    showRow(m_row + 1);
}

void TDBP_TempAccountForms::prev()
{
    showRow(m_row - 1);
}

void TDBP_TempAccountForms::search(const QString &text)
{
    // Each change of the text re-runs the query with that text, passed through likeLiteral and
    // followed by "%".
    m_list.setParam(QStringLiteral("value"), SqlText::likeLiteral(text) + QStringLiteral("%"));
    m_list.refresh(m_con);
}

void TDBP_TempAccountForms::assign()
{
    // The worker is taken from the search box's text, used as a prefix pattern, not from the
    // grid's selection.
    const auto r = AccountMatching(m_con).assign(
        m_bankNumber->text(), SqlText::likeLiteral(m_search->text()) + QStringLiteral("%"));
    switch (r.outcome) {
    case AccountMatching::AssignOutcome::NoData:
        Messages::warning(this, QStringLiteral("No Data Found!"));
        break;
    case AccountMatching::AssignOutcome::Ambiguous:
        Messages::warning(this, QStringLiteral("Unable to proceed!"));
        break;
    case AccountMatching::AssignOutcome::HeldByOther:
        // kHeldBy is filled in with the holder returned in the result.
        Messages::warning(this, QString::fromLatin1(AccountMatching::kHeldBy).arg(r.holder));
        break;
    case AccountMatching::AssignOutcome::Assigned:
        // Only a success refreshes the grid and advances to the next bank row. On the last row the
        // clamp in showRow keeps it there.
        m_list.refresh(m_con);
        showRow(m_row + 1);
        break;
    }
    // Every outcome ends with no worker loaded.
    clearWorker();
}

void TDBP_TempAccountForms::loadWorker()
{
    const QVariant id = Grids::currentValue(m_grid, QStringLiteral("jo_employeeid"));
    if (id.isNull())
        return;
    // m_empid is set only from a row's id, so a non-zero value means the name boxes hold that
    // worker's parts.
    m_empid = id.toLongLong();
    const auto p = AccountMatching(m_con).nameParts(m_empid);
    m_parts[0]->setText(p.employee_fname);
    m_parts[1]->setText(p.employee_mname);
    m_parts[2]->setText(p.employee_lname);
    m_parts[3]->setText(p.employee_ext);
    m_update->setEnabled(true);
}

void TDBP_TempAccountForms::correctName()
{
    // Nothing is written without a loaded worker and a yes. The name boxes are passed in first,
    // middle, last, extension order.
    if (m_empid != 0 && Messages::ask(this, QStringLiteral("Are you sure you want to change?")))
        AccountMatching(m_con).correctName(m_empid, {m_parts[0]->text(), m_parts[1]->text(),
                                                     m_parts[2]->text(), m_parts[3]->text()});
    clearWorker();
    // Restoring the bank name puts the grid back on that name's filter. The refresh after it then
    // shows any corrected name.
    if (!m_rows.isEmpty())
        m_search->setText(m_rows.at(m_row).emp_name);
    m_list.refresh(m_con);
}
