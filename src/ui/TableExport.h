#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QAbstractItemModel;

// Writes the rows of a list model to an Excel workbook or a CSV file: the one implementation
// behind every grid's "Export to Excel..." and "Export to CSV..." and talvoro-admin export.
//
// Every row of the model is written, not only those fetched so far: a lazily filled model
// (a list that loads more as it scrolls) is fetched to its end first.
namespace TableExport {

enum class Format { Excel, Csv };

// What a column holds, for the Excel file (numbers as numbers, dates as dates).
enum class Kind { Text, Number, Date, DateTime };

struct Column
{
    int modelColumn = 0;
    QString caption;
    Kind kind = Kind::Text;
    int decimals = -1; // fixed decimals of a number column (money: 2), -1 when free
};

// progress(rowsWritten, rowCount); called every few hundred rows and at the end.
using Progress = std::function<void(int done, int total)>;

// The columns of a model with their kinds (from the query's fields for a SQL model, else from
// the first row's values), captions from its horizontal header; columns lists model columns in
// the order to write.
QList<Column> describe(QAbstractItemModel *model, const QList<int> &columns);

// The format a file name asks for: .xlsx is Excel, .csv is CSV; nothing for other names.
std::optional<Format> formatOf(const QString &path);

// Writes the file whole or not at all (a temporary name beside it, renamed at the end).
// Returns an empty text when done, else why it failed.
QString write(QAbstractItemModel *model, const QList<Column> &columns, const QString &path,
              Format format, const Progress &progress = {});

// Rows of a model as tab-separated text, a line each, for the clipboard: they paste into a
// spreadsheet's cells (values as the CSV writes them, tabs and line breaks inside a value turned
// into blanks).
QString tabSeparated(QAbstractItemModel *model, const QList<Column> &columns,
                     const QList<int> &rows);

} // namespace TableExport
