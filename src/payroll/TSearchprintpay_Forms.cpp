/*
 * Lets the user pick a contract of a chosen month from the catalogue query "printpayroll_cont",
 * bound by "date" and "value". It opens with no date and the pattern "%". Choosing a month binds
 * the first of that month in the current year; after that, typing rebinds the name pattern. A
 * double-click stores the contract id and control number and closes the dialog as accepted, so the
 * caller reads contract_ids(), contract_cntrl() and month().
 */
#include "payroll/TSearchprintpay_Forms.h"

#include "core/MonthNames.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"
#include "ui/Fields.h"
#include "ui/Grids.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

TSearchprintpay_Forms::TSearchprintpay_Forms(TDataCon &con, QWidget *parent)
    : QDialog(parent), m_con(con),
      m_list(con.catalogue().query(QStringLiteral("printpayroll_cont")))
{
    setObjectName(QStringLiteral("TSearchprintpay_Forms"));
    setWindowTitle(QStringLiteral("Search"));
    auto *layout = new QGridLayout(this);
    m_month = Fields::list(this, MonthNames::all());
    // No month is preselected, so search does nothing until one is picked.
    m_month->setCurrentIndex(-1);
    m_search = Fields::text(this, 50);
    m_grid = Grids::create(this);
    layout->addWidget(new QLabel(QStringLiteral("Month : "), this), 0, 0);
    layout->addWidget(m_month, 0, 1);
    layout->addWidget(m_search, 0, 2);
    layout->addWidget(m_grid, 1, 0, 1, 3);
    m_list.setParam(QStringLiteral("date"), QVariant());
    m_list.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_list.refresh(m_con);
    m_grid->setModel(m_list.model());
    Grids::setColumns(m_grid, {"contract_cntrl", "fullname"}, {"Contract No.", "Fullname"},
                      {"contract_ids", "date_pay"});
    connect(m_month, &QComboBox::textActivated, this, &TSearchprintpay_Forms::chooseMonth);
    connect(m_search, &QLineEdit::textChanged, this, &TSearchprintpay_Forms::search);
    connect(m_grid, &QTableView::doubleClicked, this, &TSearchprintpay_Forms::choose);
    resize(520, 360);
}

void TSearchprintpay_Forms::chooseMonth(const QString &monthName)
{
    const int m = MonthNames::number(monthName);
    // A name MonthNames does not number (0) leaves the date and the list unchanged.
    if (m == 0)
        return;
    m_monthDate = QDate(QDate::currentDate().year(), m, 1);
    m_list.setParam(QStringLiteral("date"), m_monthDate);
    m_list.refresh(m_con);
}

void TSearchprintpay_Forms::search(const QString &text)
{
    // Typing is ignored until a month is chosen, and the list keeps the "%" pattern meanwhile.
    if (!m_monthDate.isValid())
        return;
    // The text after likeLiteral gets a trailing % for a prefix match on the name.
    m_list.setParam(QStringLiteral("value"), SqlText::likeLiteral(text) + QStringLiteral("%"));
    m_list.refresh(m_con);
}

void TSearchprintpay_Forms::choose()
{
    const QVariant id = Grids::currentValue(m_grid, QStringLiteral("contract_ids"));
    if (id.isNull())
        return;
    m_contract = id.toLongLong();
    m_cntrl = Grids::currentValue(m_grid, QStringLiteral("contract_cntrl")).toString();
    // accept returns Accepted to the caller's exec only after the id and number are stored.
    accept();
}
