/*
 * Lists the funding charges in a grid filled by the Funding_list query, whose value parameter
 * takes a pattern ending in %. Searching reruns the query with a prefix pattern. New and edit open
 * Tfunding_forms through ScreenRegistry and refresh afterwards. Delete refuses a charge that is
 * still referenced, asks for confirmation, deletes and refreshes.
 */
#include "deployment/Tfundinglib_Frames.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/ListLayout.h"
#include "ui/Messages.h"
#include "ui/ScreenRegistry.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kForm = QStringLiteral("Tfunding_forms");

} // namespace

Tfundinglib_Frames::Tfundinglib_Frames(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con), m_charges(con),
      m_list(con.catalogue().query(QStringLiteral("Funding_list")))
{
    setObjectName(QStringLiteral("Tfundinglib_Frames"));
    // The buttons come back in the order of their captions, so index 0 is new, 1 is edit and 2 is
    // delete.
    const ListLayout layout =
        ListLayout::build(this, FundingLibrary::Widths::description,
                          {"New Funding Source", "Edit Funding Source", "Delete Funding Source"});
    m_search = layout.search;
    m_new = layout.buttons.at(0);
    m_edit = layout.buttons.at(1);
    m_delete = layout.buttons.at(2);
    m_grid = layout.grid;

    // "%" on its own lists every charge.
    m_list.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_list.refresh(m_con);
    m_grid->setModel(m_list.model());
    // fundingid is hidden but kept, so edit and delete can read the current row's key.
    Grids::setColumns(m_grid, {"row_number", "description", "charge_code", "fundingid"},
                      {"No.", "Description", "Account Code"}, {"fundingid"});

    Fields::onSearch(m_search, this, [this](const QString &text) { search(text); });
    connect(m_new, &QPushButton::clicked, this, &Tfundinglib_Frames::newCharge);
    connect(m_edit, &QPushButton::clicked, this, &Tfundinglib_Frames::editCharge);
    connect(m_delete, &QPushButton::clicked, this, &Tfundinglib_Frames::deleteCharge);
}

void Tfundinglib_Frames::search(const QString &text)
{
    // Unlike the other lists, a charge is found by the beginning of its description.
    m_list.setParam(QStringLiteral("value"), text + QStringLiteral("%"));
    m_list.refresh(m_con);
}

void Tfundinglib_Frames::newCharge()
{
    ScreenRegistry::execDialog(kForm, {{QStringLiteral("mode"), QStringLiteral("save")}});
    // Whatever the form's answer, the list shows what the table holds now.
    m_list.refresh(m_con);
}

void Tfundinglib_Frames::editCharge()
{
    // Null when no row is current, and then nothing opens.
    const QVariant id = Grids::currentValue(m_grid, QStringLiteral("fundingid"));
    if (id.isNull())
        return;
    ScreenRegistry::execDialog(kForm, {{QStringLiteral("mode"), QStringLiteral("edit")},
                                       {QStringLiteral("funding_id"), id.toLongLong()}});
    // Refreshed even when the form was cancelled.
    m_list.refresh(m_con);
}

void Tfundinglib_Frames::deleteCharge()
{
    const QVariant id = Grids::currentValue(m_grid, QStringLiteral("fundingid"));
    if (id.isNull())
        return;
    const qint64 key = id.toLongLong();
    // Tested before asking, so a charge in use is refused without a question.
    if (m_charges.isReferenced(key)) {
        Messages::warning(this, QStringLiteral("Unable to delete!"));
        return;
    }
    if (!Messages::ask(this, QStringLiteral("Are you sure you want to delete?")))
        return;
    // The library tests again while deleting, which catches a reference made after the first test.
    // The list is refreshed either way.
    if (m_charges.deleteCharge(key) == FundingLibrary::DeleteResult::Referenced)
        Messages::warning(this, QStringLiteral("Unable to delete!"));
    m_list.refresh(m_con);
}

void Tfundinglib_Frames::resizeEvent(QResizeEvent *event)
{
    TFrameBaseMenu::resizeEvent(event);
    // The description gets the room; a number and a code need little.
    Grids::shareWidths(m_grid, {{"row_number", 7}, {"description", 70}, {"charge_code", 23}});
    AdjustColumnWidths(m_grid);
}
