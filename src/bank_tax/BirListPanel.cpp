/*
 * Wraps the BIR_list named query in a search box above a grid. The constructor loads every worker
 * with the pattern "%" and binds the grid to the query's model, so later refreshes show through
 * the same model. Typing rebinds :value to a prefix pattern and queries again. A double-click
 * opens TBIR_UpdateForms for the current row and queries again once it closes. The query keeps its
 * last parameter, so refresh() repeats the latest search.
 */
#include "bank_tax/BirListPanel.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/Keyboard.h"
#include "ui/ScreenRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

BirListPanel::BirListPanel(TDataCon &con, QWidget *parent)
    : QWidget(parent), m_con(con), m_list(con.catalogue().query(QStringLiteral("BIR_list")))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    m_search = Fields::text(this, 50);
    Keyboard::markSearchBox(m_search);
    row->addWidget(new QLabel(QStringLiteral("Search"), this));
    row->addWidget(m_search, 1);
    layout->addLayout(row);
    m_grid = Grids::create(this);
    m_grid->setAlternatingRowColors(true);
    layout->addWidget(m_grid, 1);
    m_list.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_list.refresh(m_con);
    m_grid->setModel(m_list.model());
    // jo_employeeid must stay among the columns, with an empty header, because openRecord reads
    // the id from it. reg_bir is shown under "Year".
    Grids::setColumns(m_grid, {"fullname", "jo_employeeid", "tin_no", "reg_bir"},
                      {"Employee's Fullname", "", "TIN", "Year"}, {"jo_employeeid"});
    connect(m_search, &QLineEdit::textChanged, this, &BirListPanel::search);
    connect(m_grid, &QTableView::doubleClicked, this, &BirListPanel::openRecord);
}

void BirListPanel::search(const QString &text)
{
    // The query tries the same pattern on first and last name with ilike. Typing "san" therefore
    // lists workers whose first or last name begins with it, in any case.
    m_list.setParam(QStringLiteral("value"), SqlText::likeLiteral(text) + QStringLiteral("%"));
    m_list.refresh(m_con);
}

void BirListPanel::refresh()
{
    m_list.refresh(m_con);
}

void BirListPanel::fitColumns()
{
    AdjustColumnWidths(m_grid);
}

void BirListPanel::openRecord()
{
    const QVariant id = Grids::currentValue(m_grid, QStringLiteral("jo_employeeid"));
    // No current row, or a row without an id, opens nothing.
    if (id.isNull())
        return;
    // The id is passed as an integer under "ids", together with the shown name and TIN.
    ScreenRegistry::execDialog(
        QStringLiteral("TBIR_UpdateForms"),
        {{QStringLiteral("fullname"), Grids::currentValue(m_grid, QStringLiteral("fullname"))},
         {QStringLiteral("ids"), id.toLongLong()},
         {QStringLiteral("tin_no"), Grids::currentValue(m_grid, QStringLiteral("tin_no"))}});
    // The list is read again after the dialog closes, keeping the current search, so edits made
    // there show at once.
    refresh();
}
