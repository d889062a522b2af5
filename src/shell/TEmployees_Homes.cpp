/*
 * Shows the emp_home_list query in a grid. The constructor binds the query with no search value,
 * each search re-runs it with the typed text, and a double-click opens the worker in
 * Tbasic_infoForms.
 */
#include "shell/TEmployees_Homes.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/ListLayout.h"
#include "ui/ScreenRegistry.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TEmployees_Homes::TEmployees_Homes(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con),
      m_list(con.catalogue().query(QStringLiteral("emp_home_list")))
{
    const ListLayout layout = ListLayout::build(this, 50, {"Add New"});
    m_search = layout.search;
    // "Add New" is the only button caption passed, so it sits at index 0. Both this button and
    // openWorker check that Tbasic_infoForms is registered.
    m_addNew = layout.buttons.at(0);
    m_addNew->setEnabled(ScreenRegistry::hasDialog(QStringLiteral("Tbasic_infoForms")));
    m_grid = layout.grid;

    // The list stays empty until something is typed.
    m_list.setParam(QStringLiteral("value"), QVariant());
    m_list.refresh(m_con);
    m_grid->setModel(m_list.model());
    // Four headers cover six columns, so the two ids get no header of their own; openWorker reads
    // jo_employeeid back by its column name.
    Grids::setColumns(m_grid,
                      {"fullname", "deployment_order", "contract_cntrl", "shortname",
                       "jo_employeeid", "contract_servid"},
                      {"Employee's Name", "D.O Number", "Contract Number", "Office Assigned"},
                      {"jo_employeeid", "contract_servid"});

    Fields::onSearch(m_search, this, [this](const QString &text) { search(text); });
    connect(m_addNew, &QPushButton::clicked, this, [] {
        ScreenRegistry::execDialog(QStringLiteral("Tbasic_infoForms"),
                                   {{QStringLiteral("mode"), QStringLiteral("save")}});
    });
    connect(m_grid, &QTableView::doubleClicked, this, &TEmployees_Homes::openWorker);
}

void TEmployees_Homes::search(const QString &text)
{
    AdjustColumnWidths(m_grid);
    // Wraps the text for a substring match that ignores case through ilike: "ann" becomes "%ann%".
    // An empty text gives "%%", which matches every name.
    m_list.setParam(QStringLiteral("value"), QStringLiteral("%") + text + QStringLiteral("%"));
    m_list.refresh(m_con);
}

void TEmployees_Homes::openWorker(const QModelIndex &index)
{
    if (!index.isValid() || !ScreenRegistry::hasDialog(QStringLiteral("Tbasic_infoForms")))
        return;
    // Reads the id from the grid's current row, not from index.
    const qint64 worker = Grids::currentValue(m_grid, QStringLiteral("jo_employeeid")).toLongLong();
    ScreenRegistry::execDialog(QStringLiteral("Tbasic_infoForms"),
                               {{QStringLiteral("mode"), QStringLiteral("edit")},
                                {QStringLiteral("employeeid"), worker},
                                {QStringLiteral("hideButtons"), true}});
}

void TEmployees_Homes::resizeEvent(QResizeEvent *event)
{
    TFrameBaseMenu::resizeEvent(event);
    // Column widths follow the new frame width once the base class has handled the resize.
    AdjustColumnWidths(m_grid);
}
