#pragma once

// Reading what a screen's grid shows.

#include <QAbstractItemModel>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStringList>
#include <QTableView>

// The value of a column (by field name) in a row of a list's model.
inline QVariant cell(QAbstractItemModel *model, int row, const char *column)
{
    return qobject_cast<QSqlQueryModel *>(model)->record(row).value(QString::fromLatin1(column));
}

// The captions of the columns the grid shows, in model order.
inline QStringList visibleCaptions(QTableView *grid)
{
    QStringList captions;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (!grid->isColumnHidden(c))
            captions.append(grid->model()->headerData(c, Qt::Horizontal).toString());
    }
    return captions;
}
