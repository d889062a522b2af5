#pragma once

#include "ui/TableExport.h"

#include <functional>

class QTableView;

// "Copy", "Export to Excel..." and "Export to CSV..." on every read-only grid: its context menu
// and shortcuts (Ctrl+C, Ctrl+E, Ctrl+Shift+E). Grids::create attaches them, so a new screen
// gets them without a line of its own.
//
// Exports write the grid's visible columns in the order shown, under their captions, with
// every row of its query (not only those fetched so far), showing progress on the main
// window's status-bar progress bar.
namespace GridExport {

void attach(QTableView *grid);

// The columns the grid shows, in the order shown.
QList<TableExport::Column> visibleColumns(QTableView *grid);

// Puts the selected rows (the current one when none is selected) on the clipboard as
// tab-separated text.
void copyRows(QTableView *grid);

// Asks for a file and writes the grid's rows to it; a failure is shown as a warning. Returns
// true when the file was written.
bool exportRows(QTableView *grid, TableExport::Format format);

// Tests answer the file question instead of a file dialog (an empty name cancels).
using FileChooser = std::function<QString(TableExport::Format format)>;
void setFileChooser(FileChooser chooser);

} // namespace GridExport
