/*
 * Lists workers by name from Employee_list, beside a read-only WorkerBoxes. Clicking a row loads
 * that worker with office and recommender names through WorkerRecords. New and Update open
 * Tbasic_infoForms, whose save reports refetch the list, and then call reselect to restore the
 * worker that was shown. Delete checks deployment before asking and again when deleting. reselect
 * finds the row by key after each refetch and shows it.
 */
#include "records/TJOWorker_listsFrame.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "records/WorkerBoxes.h"
#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/Messages.h"
#include "ui/ScreenRegistry.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// One form serves both new and edit, with the mode told apart by its "mode" argument.
const QString kForm = QStringLiteral("Tbasic_infoForms");

} // namespace

TJOWorker_listsFrame::TJOWorker_listsFrame(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con), m_records(con),
      m_list(con.catalogue().query(QStringLiteral("Employee_list")))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    auto *bar = new QHBoxLayout;
    m_new = new QPushButton(QStringLiteral("New Worker"), this);
    m_update = new QPushButton(QStringLiteral("Update Worker"), this);
    m_delete = new QPushButton(QStringLiteral("Delete Worker"), this);
    m_search = new QLineEdit(this);
    setSearchBox(m_search);
    m_search->setPlaceholderText(QStringLiteral("Search Employee"));
    Fields::bound(m_search, WorkerRecords::Widths::name);
    m_search->setMinimumWidth(300);
    // Only New and Update need the form; Delete works without it.
    const bool formThere = ScreenRegistry::hasDialog(kForm);
    m_new->setEnabled(formThere);
    m_update->setEnabled(formThere);
    bar->addWidget(m_new);
    bar->addWidget(m_update);
    bar->addWidget(m_delete);
    bar->addStretch(1);
    bar->addWidget(m_search);
    column->addLayout(bar);

    auto *body = new QHBoxLayout;
    body->setSpacing(16);
    m_grid = Grids::create(this);
    m_grid->setMinimumWidth(260);
    m_grid->setMaximumWidth(360);
    body->addWidget(m_grid, 0);
    m_details = new WorkerBoxes(con, this);
    m_details->setReadOnly(true);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(m_details);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    body->addWidget(scroll, 1);
    column->addLayout(body, 1);

    m_list.setParam(QStringLiteral("value"), QStringLiteral("%"));
    m_list.refresh(m_con);
    m_grid->setModel(m_list.model());
    Grids::setColumns(m_grid, {QStringLiteral("fullname"), QStringLiteral("jo_employeeid")},
                      {QStringLiteral("Fullname")}, {QStringLiteral("jo_employeeid")});

    // The details start empty until a row is clicked.
    m_details->clear();

    Fields::onSearch(m_search, this, [this](const QString &text) { search(text); });
    connect(m_grid, &QTableView::clicked, this, &TJOWorker_listsFrame::showSelected);
    connect(m_new, &QPushButton::clicked, this, &TJOWorker_listsFrame::newWorker);
    connect(m_update, &QPushButton::clicked, this, &TJOWorker_listsFrame::updateWorker);
    connect(m_delete, &QPushButton::clicked, this, &TJOWorker_listsFrame::deleteWorker);
}

void TJOWorker_listsFrame::search(const QString &text)
{
    // " ana " becomes "%ana%", so a name matches anywhere. An empty box gives "%%", which lists
    // every worker.
    m_list.setParam(QStringLiteral("value"),
                    QStringLiteral("%") + text.trimmed() + QStringLiteral("%"));
    m_list.refresh(m_con);
}

qint64 TJOWorker_listsFrame::selectedId() const
{
    const QVariant id = Grids::currentValue(m_grid, QStringLiteral("jo_employeeid"));
    // With no current row the value is invalid and the key is 0, which callers treat as no worker.
    return id.isValid() ? id.toLongLong() : 0;
}

void TJOWorker_listsFrame::showSelected()
{
    const qint64 id = selectedId();
    // A key of 0 never reaches the query. A worker deleted elsewhere gives nullopt, and both cases
    // clear the details.
    const std::optional<WorkerRecords::NamedWorker> shown =
        id > 0 ? m_records.workerWithNames(id) : std::nullopt;
    if (!shown) {
        m_details->clear();
        return;
    }
    m_details->setWorker(shown->worker, shown->officeName, shown->recommenderName);
}

void TJOWorker_listsFrame::newWorker()
{
    // The worker shown before the form is selected again afterwards; the new worker is not
    // selected.
    const qint64 shown = selectedId();
    openForm({{QStringLiteral("mode"), QStringLiteral("save")}});
    reselect(shown);
}

void TJOWorker_listsFrame::updateWorker()
{
    const qint64 id = selectedId();
    // Without a selected worker there is nothing to edit.
    if (id <= 0)
        return;
    openForm(
        {{QStringLiteral("mode"), QStringLiteral("edit")}, {QStringLiteral("employeeid"), id}});
    reselect(id);
}

void TJOWorker_listsFrame::openForm(const QVariantMap &args)
{
    // The form reports each worker it saved; the list behind shows it at once (a new worker
    // keeps the form open for the next one).
    ScreenRegistry::execDialog(kForm, args, [this](const QVariantMap &) { m_list.refresh(m_con); });
}

void TJOWorker_listsFrame::deleteWorker()
{
    const qint64 id = selectedId();
    if (id <= 0)
        return;
    // The first check spares the question for a worker who is already deployed.
    if (m_records.isDeployed(id)) {
        Messages::warning(this, QStringLiteral("Unable to Delete!"));
        return;
    }
    const QString name = Grids::currentValue(m_grid, QStringLiteral("fullname")).toString();
    if (!Messages::ask(this, QStringLiteral("Are you sure you want to delete \"%1\"?").arg(name)))
        return;
    // Another workstation may have deployed the worker while the question was open.
    if (m_records.deleteWorker(id) == WorkerRecords::DeleteResult::Deployed) {
        // deleteWorker found the worker deployed, so nothing was deleted and the list is left as
        // it is.
        Messages::warning(this, QStringLiteral("Unable to Delete!"));
        return;
    }
    // No row has key 0, so reselect only refreshes the details, which are empty because the
    // refetch left no current row.
    m_list.refresh(m_con);
    reselect(0);
}

void TJOWorker_listsFrame::reselect(qint64 jo_employeeid)
{
    // The list may have been fetched again; the grid lost its current row with it.
    QSqlQueryModel *model = m_list.model();
    const int idColumn = model->record().indexOf(QStringLiteral("jo_employeeid"));
    // For a key of 0 or less the loop does not run, and the first matching row ends it.
    for (int row = 0; jo_employeeid > 0 && row < model->rowCount(); ++row) {
        if (model->index(row, idColumn).data().toLongLong() == jo_employeeid) {
            m_grid->selectRow(row);
            // The current index goes on the fullname column of the found row, so selectedId reads
            // this worker.
            m_grid->setCurrentIndex(model->index(row, model->record().indexOf("fullname")));
            break;
        }
    }
    // Runs whether or not the worker was found; a worker missing from the list clears the details.
    showSelected();
}

void TJOWorker_listsFrame::resizeEvent(QResizeEvent *event)
{
    TFrameBaseMenu::resizeEvent(event);
    AdjustColumnWidths(m_grid);
}
