/*
 * Shows the shift templates in a grid with New, Edit and Delete buttons and keeps the grid current
 * after each change. The constructor builds the layout, fills the "Schedule_list" query and binds
 * its model to the grid. The three handlers read the current row's duty_schid and status_sche,
 * refuse the default shift, open the "Temp_scheduleForms" dialog or remove through ShiftTemplates,
 * and then refresh the same query so the grid shows the result.
 */
#include "schedules/TJO_SchedulingFrames.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "ui/Grids.h"
#include "ui/Messages.h"
#include "ui/ScreenRegistry.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Registry name of the shift entry dialog, opened both for new and for edited shifts.
const QString kForm = QStringLiteral("Temp_scheduleForms");

// Draws cells with their text centred; the constructor puts it on the two time columns.
class CentredDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Set after the base call, which would otherwise overwrite the alignment from the model's
        // data.
        option->displayAlignment = Qt::AlignCenter;
    }
};

QPushButton *largeButton(const char *caption, QWidget *parent)
{
    auto *button = new QPushButton(QLatin1String(caption), parent);
    button->setMinimumSize(150, 44);
    return button;
}

} // namespace

TJO_SchedulingFrames::TJO_SchedulingFrames(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con), m_shifts(con),
      m_list(con.catalogue().query(QStringLiteral("Schedule_list")))
{
    setObjectName(QStringLiteral("TJO_SchedulingFrames"));
    m_new = largeButton("New Schedule", this);
    m_edit = largeButton("Edit Schedule", this);
    m_delete = largeButton("Delete Schedule", this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(m_new);
    bar->addWidget(m_edit);
    bar->addWidget(m_delete);
    bar->addStretch(1);
    m_grid = Grids::create(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->addLayout(bar);
    column->addWidget(m_grid, 1);

    // The query runs before the model is bound, so the record read just below already has its
    // fields.
    m_list.refresh(m_con);
    m_grid->setModel(m_list.model());
    Grids::setColumns(m_grid, {"row_number", "duty_schid", "status_sche", "start_at", "end_at"},
                      {"No.", "", "", "Start at", "End at"}, {"duty_schid", "status_sche"});
    // Columns are located by field name in the query's record rather than by a fixed position.
    const QSqlRecord fields = m_list.model()->record();
    for (const char *name : {"start_at", "end_at"}) {
        const int column = fields.indexOf(QLatin1String(name));
        m_grid->setItemDelegateForColumn(column, new CentredDelegate(m_grid));
        m_grid->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    }

    connect(m_new, &QPushButton::clicked, this, &TJO_SchedulingFrames::newSchedule);
    connect(m_edit, &QPushButton::clicked, this, &TJO_SchedulingFrames::editSchedule);
    connect(m_delete, &QPushButton::clicked, this, &TJO_SchedulingFrames::deleteSchedule);
}

// A row whose status_sche is the text "1" counts as the default shift; any other value, or no
// selection, counts as not default.
bool TJO_SchedulingFrames::selectedIsDefault() const
{
    return Grids::currentValue(m_grid, QStringLiteral("status_sche")).toString() ==
           QLatin1String("1");
}

void TJO_SchedulingFrames::newSchedule()
{
    // The list is refreshed whether the dialog was saved or cancelled.
    ScreenRegistry::execDialog(kForm, {{QStringLiteral("mode"), QStringLiteral("save")}});
    m_list.refresh(m_con);
}

void TJO_SchedulingFrames::editSchedule()
{
    const QVariant id = Grids::currentValue(m_grid, QStringLiteral("duty_schid"));
    // A null id means no row is current, so nothing happens.
    if (id.isNull())
        return;
    if (selectedIsDefault()) {
        Messages::warning(this, QStringLiteral("Unable to change the default time!"));
        return;
    }
    ScreenRegistry::execDialog(kForm, {{QStringLiteral("mode"), QStringLiteral("edit")},
                                       {QStringLiteral("id"), id.toLongLong()}});
    m_list.refresh(m_con);
}

void TJO_SchedulingFrames::deleteSchedule()
{
    const QVariant id = Grids::currentValue(m_grid, QStringLiteral("duty_schid"));
    if (id.isNull())
        return;
    if (selectedIsDefault()) {
        Messages::warning(this, QStringLiteral("Unable to delete the default time!"));
        return;
    }
    // The shift is removed only after the user confirms.
    if (!Messages::ask(this, QStringLiteral("Are you sure you want to Delete?")))
        return;
    m_shifts.remove(id.toLongLong());
    m_list.refresh(m_con);
}
