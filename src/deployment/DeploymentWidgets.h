#pragma once

#include <QIcon>
#include <QMetaObject>
#include <QStringList>

class QAbstractItemModel;
class QTableView;

// Small pieces shared by the deployment screens.
namespace DeploymentWidgets {

// A coin with the peso sign: the funding charges of an order. Drawn at run time, so that no
// image files are needed.
QIcon funding();

// Shows model in the grid with the given captions and hidden columns, the row number column
// ("row_number") narrow and the last column filling the rest; the captions come back each time
// the list is refreshed. Returns the connection that keeps them, for a grid that later shows
// another list.
QMetaObject::Connection showList(QTableView *grid, QAbstractItemModel *model,
                                 const QStringList &columns, const QStringList &captions,
                                 const QStringList &hidden = {});

} // namespace DeploymentWidgets
