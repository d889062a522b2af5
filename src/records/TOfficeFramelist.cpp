/*
 * Lists the offices in a grid narrowed by a search box, opens the office form to add or edit one,
 * and deletes the current one. Searching, each office the form saves and each delete fetch the
 * Office_list query again, and the grid shows that query's model directly. Update and delete take
 * the key from the hidden officeid column of the current row and do nothing without one.
 */
#include "records/TOfficeFramelist.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/ListLayout.h"
#include "ui/Messages.h"
#include "ui/ScreenRegistry.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Name under which ScreenRegistry opens the office form; it matches the form's own object name.
const QString kForm = QStringLiteral("TOffice_forms");

} // namespace

TOfficeFramelist::TOfficeFramelist(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con), m_offices(con),
      m_list(con.catalogue().query(QStringLiteral("Office_list")))
{
    setObjectName(QStringLiteral("TOfficeFramelist"));
    const ListLayout layout = ListLayout::build(this, OfficeLibrary::Widths::officename,
                                                {"New Office", "Update Office", "Delete Office"});
    m_search = layout.search;
    m_new = layout.buttons.at(0);
    m_update = layout.buttons.at(1);
    m_delete = layout.buttons.at(2);
    m_grid = layout.grid;

    // A lone % before any search, so the grid opens on the full list.
    m_list.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_list.refresh(m_con);
    m_grid->setModel(m_list.model());
    Grids::setColumns(m_grid,
                      {"officename", "shortname", "contact_no", "office_address", "officeid"},
                      {"Name of Office", "Short Name", "Contact No.", "Address"}, {"officeid"});
    // The query returns the address before the contact number; the list shows it last.
    QHeaderView *header = m_grid->horizontalHeader();
    // moveSection takes visual positions, so both columns are found by name in the model's record
    // and mapped through visualIndex; e.g. with the address at position 2 and the number at 3, the
    // number moves to 2 and the address shifts to 3.
    const QSqlRecord fields = m_list.model()->record();
    header->moveSection(header->visualIndex(fields.indexOf(QStringLiteral("contact_no"))),
                        header->visualIndex(fields.indexOf(QStringLiteral("office_address"))));

    Fields::onSearch(m_search, this, [this](const QString &text) { search(text); });
    connect(m_new, &QPushButton::clicked, this, &TOfficeFramelist::newOffice);
    connect(m_update, &QPushButton::clicked, this, &TOfficeFramelist::updateOffice);
    connect(m_delete, &QPushButton::clicked, this, &TOfficeFramelist::deleteOffice);
}

void TOfficeFramelist::search(const QString &text)
{
    AdjustColumnWidths(m_grid);
    // The text is wrapped in % on both sides, so "fin" becomes "%fin%" and can match any part of
    // the name, not only its start.
    m_list.setParam(QStringLiteral("value"), QStringLiteral("%") + text + QStringLiteral("%"));
    m_list.refresh(m_con);
}

void TOfficeFramelist::newOffice()
{
    openForm({{QStringLiteral("mode"), QStringLiteral("save")}});
}

void TOfficeFramelist::openForm(const QVariantMap &args)
{
    // The form reports each office it saved; the list behind shows it at once (a new office
    // keeps the form open for the next one).
    ScreenRegistry::execDialog(kForm, args, [this](const QVariantMap &) { m_list.refresh(m_con); });
}

void TOfficeFramelist::updateOffice()
{
    const QVariant id = Grids::currentValue(m_grid, QStringLiteral("officeid"));
    if (id.isNull())
        return;
    // Edit mode with this key makes the form load that office; the form closes after one update.
    openForm({{QStringLiteral("mode"), QStringLiteral("edit")},
              {QStringLiteral("officeid"), id.toLongLong()}});
}

void TOfficeFramelist::deleteOffice()
{
    const QVariant id = Grids::currentValue(m_grid, QStringLiteral("officeid"));
    if (id.isNull())
        return;
    const qint64 key = id.toLongLong();
    // An office that workers, orders, contracts, charges, payrolls or clocks still name stays:
    // deleting it would leave them pointing at nothing.
    if (m_offices.isReferenced(key)) {
        Messages::warning(this, QStringLiteral("Unable to Delete!"));
        return;
    }
    const QString name = Grids::currentValue(m_grid, QStringLiteral("officename")).toString();
    if (!Messages::ask(this, QStringLiteral("Are you sure you want to delete \"%1\"?").arg(name)))
        return;
    // The delete reports a reference itself as well, covering one that appears between the check
    // above and the answer to the question; the list is fetched again in every case.
    if (m_offices.deleteOffice(key) == OfficeLibrary::DeleteResult::Referenced)
        Messages::warning(this, QStringLiteral("Unable to Delete!"));
    m_list.refresh(m_con);
}

void TOfficeFramelist::resizeEvent(QResizeEvent *event)
{
    // The base class handles the resize first; the widths are then shared out again for the new
    // size, with weights that add up to 100.
    TFrameBaseMenu::resizeEvent(event);
    // Names and addresses get the room; the short name and the number need little.
    Grids::shareWidths(
        m_grid,
        {{"officename", 32}, {"shortname", 11}, {"contact_no", 15}, {"office_address", 42}});
    AdjustColumnWidths(m_grid);
}
