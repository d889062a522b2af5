/*
 * Lets the user pick a batch number for a month. Two catalogue queries share one grid and one
 * column set, so either list can be shown and double-clicked. m_batches is bound to the month
 * once, in the constructor, while m_members gets the month and a name pattern on every search. The
 * chosen number is kept in m_chosen, where the caller reads it after accept.
 */
#include "bank_tax/TDBP_BatchlistForms.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"
#include "ui/Fields.h"
#include "ui/Grids.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

TDBP_BatchlistForms::TDBP_BatchlistForms(TDataCon &con, const QDate &month, QWidget *parent)
    : QDialog(parent), m_con(con),
      m_batches(con.catalogue().query(QStringLiteral("DBP_BathforUp"))),
      m_members(con.catalogue().query(QStringLiteral("DBP_BathSearch"))), m_month(month)
{
    setObjectName(QStringLiteral("TDBP_BatchlistForms"));
    setWindowTitle(QStringLiteral("Batch List"));
    resize(620, 420);
    auto *layout = new QVBoxLayout(this);
    m_search = Fields::text(this, 50, QStringLiteral("Last name, then Enter"));
    layout->addWidget(m_search);
    m_grid = Grids::create(this);
    layout->addWidget(m_grid, 1);
    m_batches.setParam(QStringLiteral("value"), month);
    show(m_batches);
    connect(m_search, &QLineEdit::returnPressed, this, &TDBP_BatchlistForms::search);
    connect(m_grid, &QTableView::doubleClicked, this, &TDBP_BatchlistForms::choose);
}

void TDBP_BatchlistForms::show(NamedQuery &query)
{
    query.refresh(m_con);
    m_grid->setModel(query.model());
    // Both queries must return dbp_bathcont, since choose() reads that column from whichever list
    // is shown.
    Grids::setColumns(m_grid, {"dbp_bathcont", "createfinal_dates", "fullpay_report"},
                      {"Batch Number", "Date created", "Fullname"});
    m_grid->horizontalHeader()->setStretchLastSection(true);
}

void TDBP_BatchlistForms::search()
{
    if (m_search->text().isEmpty()) {
        show(m_batches);
        return;
    }
    m_members.setParam(QStringLiteral("value"), m_month);
    // This is a prefix match: the typed text goes through likeLiteral and "%" is appended, so
    // "Cruz" becomes a pattern ending in "Cruz%".
    m_members.setParam(QStringLiteral("value1"),
                       SqlText::likeLiteral(m_search->text()) + QStringLiteral("%"));
    show(m_members);
}

void TDBP_BatchlistForms::choose()
{
    const QVariant number = Grids::currentValue(m_grid, QStringLiteral("dbp_bathcont"));
    // A double-click with no usable value leaves the dialog open and m_chosen unchanged.
    if (number.isNull())
        return;
    m_chosen = number.toString();
    accept();
}
