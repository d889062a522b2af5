#pragma once

#include <QMetaObject>
#include <QStringList>

#include <utility>

class QAbstractItemModel;
class QTableView;
class QWidget;

// Read-only list grids, set up alike on every screen.
namespace Grids {

// A read-only grid that selects whole rows, one at a time.
QTableView *create(QWidget *parent = nullptr);

// Shows model's columns under the given captions; a column named in `hidden` stays hidden.
// captions maps column names to captions in the order they appear in the model.
void setColumns(QTableView *grid, const QStringList &columns, const QStringList &captions,
                const QStringList &hidden = {});

// Shows model in the grid with the given captions and hidden columns, the row number column
// ("row_number") narrow and the last column filling the rest; the captions come back each time
// the list is refreshed. Returns the connection that keeps them, for a grid that later shows
// another list.
QMetaObject::Connection showList(QTableView *grid, QAbstractItemModel *model,
                                 const QStringList &columns, const QStringList &captions,
                                 const QStringList &hidden = {});

// Gives each named column its share (in per cent) of the grid's width; the shares of a list
// are set on each resize, so names and addresses keep the room at any width.
void shareWidths(QTableView *grid, const QList<std::pair<QString, int>> &shares);

// The value of a column (by field name) in the grid's current row; invalid without one.
QVariant currentValue(const QTableView *grid, const QString &column);

} // namespace Grids

// Fits the visible columns of a grid to its width: every column widens or narrows by the same
// share of the difference.
void AdjustColumnWidths(QTableView *grid);
