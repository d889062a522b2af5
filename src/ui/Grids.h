#pragma once

#include <QStringList>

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

// The value of a column (by field name) in the grid's current row; invalid without one.
QVariant currentValue(const QTableView *grid, const QString &column);

} // namespace Grids

// Fits the visible columns of a grid to its width: every column widens or narrows by the same
// share of the difference.
void AdjustColumnWidths(QTableView *grid);
