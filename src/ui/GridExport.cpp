/*
 * Adds Copy and the two exports to a grid as actions, which serve as both its context menu and its
 * shortcuts. Both use visibleColumns, so they follow the columns shown and their order, and
 * TableExport formats the rows. Export asks for a path (from a test's chooser when one is set),
 * finds a progress bar by name, and turns a non-empty error from the writer into a warning.
 */
#include "ui/GridExport.h"

#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <algorithm>

namespace GridExport {
namespace {

// The main window names its status-bar progress bar so; long work anywhere reports there.
const QString kProgressBarName = QStringLiteral("sProgressBar1");

FileChooser &fileChooser()
{
    // Empty until setFileChooser gives it a function; as a function-local static it is built on
    // first use.
    static FileChooser chooser;
    return chooser;
}

// The progress bar of the window the grid sits in or, for a grid in a dialog, of the main
// window behind it; nullptr when there is none (a tool, a test).
QProgressBar *progressBarFor(QWidget *grid)
{
    // Climbs from the grid's window to the window of each parent, so a dialog parented to the main
    // window finds its bar. Failing that, any top-level window's bar is used.
    for (QWidget *w = grid->window(); w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        if (auto *bar = w->findChild<QProgressBar *>(kProgressBarName))
            return bar;
    }
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *bar = top->findChild<QProgressBar *>(kProgressBarName))
            return bar;
    }
    return nullptr;
}

QString askForFile(QTableView *grid, TableExport::Format format)
{
    if (fileChooser())
        return fileChooser()(format);
    const bool excel = format == TableExport::Format::Excel;
    QString title = grid->window()->windowTitle().simplified();
    // Keeps letters, digits, spaces, underscores and hyphens for the default name: "Workers:
    // Office #2" becomes "Workers Office 2.xlsx".
    title.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9 _-]")));
    const QString name = (title.isEmpty() ? QStringLiteral("list") : title) +
                         (excel ? QStringLiteral(".xlsx") : QStringLiteral(".csv"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = QFileDialog::getSaveFileName(
        grid, excel ? QStringLiteral("Export to Excel") : QStringLiteral("Export to CSV"),
        QDir(folder).filePath(name),
        excel ? QStringLiteral("Excel workbook (*.xlsx)") : QStringLiteral("CSV file (*.csv)"));
    const QString suffix = excel ? QStringLiteral(".xlsx") : QStringLiteral(".csv");
    // A name typed without the suffix gets it, so "report" becomes "report.csv"; a cancelled
    // dialog's empty path stays empty.
    if (!path.isEmpty() && !path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    return path;
}

QAction *addAction(QTableView *grid, const QString &text, const QKeySequence &keys,
                   std::function<void()> work)
{
    auto *action = new QAction(text, grid);
    action->setShortcut(keys);
    // The shortcut fires only while focus is in the grid, so Ctrl+C in other boxes keeps its usual
    // meaning.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(action, &QAction::triggered, grid, std::move(work));
    grid->addAction(action);
    return action;
}

} // namespace

void attach(QTableView *grid)
{
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(grid, QStringLiteral("Copy"), QKeySequence::Copy, [grid] { copyRows(grid); });
    addAction(grid, QStringLiteral("Export to Excel..."), QKeySequence(QStringLiteral("Ctrl+E")),
              [grid] { exportRows(grid, TableExport::Format::Excel); });
    addAction(grid, QStringLiteral("Export to CSV..."),
              QKeySequence(QStringLiteral("Ctrl+Shift+E")),
              [grid] { exportRows(grid, TableExport::Format::Csv); });
}

QList<TableExport::Column> visibleColumns(QTableView *grid)
{
    QList<int> shown;
    const QHeaderView *header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // Walks visual positions and maps each to its model column, so a column dragged to the
        // front is exported first.
        const int logical = header->logicalIndex(visual);
        if (!grid->isColumnHidden(logical))
            shown.append(logical);
    }
    return TableExport::describe(grid->model(), shown);
}

void copyRows(QTableView *grid)
{
    if (!grid->model() || !grid->selectionModel())
        return;
    QList<int> rows;
    for (const QModelIndex &index : grid->selectionModel()->selectedRows())
        rows.append(index.row());
    if (rows.isEmpty() && grid->currentIndex().isValid())
        rows.append(grid->currentIndex().row());
    if (rows.isEmpty())
        return;
    // Sorting puts rows in model order, whatever order they were selected in.
    std::sort(rows.begin(), rows.end());
    QApplication::clipboard()->setText(
        TableExport::tabSeparated(grid->model(), visibleColumns(grid), rows));
}

bool exportRows(QTableView *grid, TableExport::Format format)
{
    if (!grid->model())
        return false;
    const QString path = askForFile(grid, format);
    if (path.isEmpty())
        return false;
    QProgressBar *bar = progressBarFor(grid);
    const auto progress = [bar](int done, int total) {
        if (!bar)
            return;
        // A total of 0 would give the range 0..0, which a progress bar shows as busy; qMax keeps
        // it at 0..1.
        bar->setRange(0, qMax(1, total));
        bar->setValue(done);
        bar->show();
        // Lets the bar repaint during the write without handling clicks or keys.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error =
        TableExport::write(grid->model(), visibleColumns(grid), path, format, progress);
    // The wait cursor is lifted before any warning appears.
    QApplication::restoreOverrideCursor();
    if (bar)
        bar->hide();
    if (!error.isEmpty()) {
        Messages::warning(grid, QStringLiteral("The list was not exported: %1").arg(error));
        return false;
    }
    return true;
}

void setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

} // namespace GridExport
