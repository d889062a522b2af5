/*
 * Turns the rows of an item model into an xlsx workbook, a CSV file or tab-separated clipboard
 * text. describe builds the Column list once, with caption, Kind and decimals. writeExcel,
 * writeCsv and tabSeparated all read cells through that list by display role. A column's kind
 * decides how Excel stores a value, while CSV and clipboard text go through CsvWriter::text. write
 * first swaps a paged model for its unpaged form and fetches every row, then writes to a save file
 * or a temporary file that replaces the target only once it is complete.
 */
#include "ui/TableExport.h"

#include "db/PagedQueryModel.h"

#include "core/CsvWriter.h"
#include "ui/XlsxSheet.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlField>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace TableExport {
namespace {

// Rows between progress calls: 1200 rows report at 500 and 1000, and write then reports 1200.
constexpr int kProgressStep = 500;

// Any type not listed, Bool and Char among them, is written as text.
Kind kindOf(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
        return Kind::Number;
    case QMetaType::QDate:
        return Kind::Date;
    case QMetaType::QDateTime:
        return Kind::DateTime;
    default:
        return Kind::Text;
    }
}

QVariant cell(QAbstractItemModel *model, int row, const Column &column)
{
    // Display role, so the exported value is what the grid shows.
    return model->index(row, column.modelColumn).data(Qt::DisplayRole);
}

void fetchAll(QAbstractItemModel *model)
{
    // Loops because one fetchMore may add only a batch; it stops once the model reports nothing
    // more.
    while (model->canFetchMore({}))
        model->fetchMore({});
}

void writeExcelCell(XlsxSheet &sheet, int row, int c, const Column &column, const QVariant &value)
{
    // Null SQL values and invalid variants both leave the cell blank rather than writing 0 or
    // empty text.
    if (value.isNull() || !value.isValid())
        return; // an empty cell stays empty
    bool isNumber = false;
    const double number = column.kind == Kind::Number ? value.toDouble(&isNumber) : 0.0;
    // Dates before 1900 are not written as Excel dates; they and any failed conversion fall
    // through to text.
    if (isNumber)
        sheet.number(row, c, number, column.decimals);
    else if (column.kind == Kind::Date && value.toDate().year() >= 1900)
        sheet.date(row, c, value.toDate());
    else if (column.kind == Kind::DateTime && value.toDateTime().date().year() >= 1900)
        sheet.dateTime(row, c, value.toDateTime());
    else
        sheet.text(row, c, CsvWriter::text(value, column.decimals));
}

QString writeExcel(QAbstractItemModel *model, const QList<Column> &columns, const QString &path,
                   const Progress &progress)
{
    const int rows = model->rowCount();
    // Row one holds the captions, so 1048576 model rows plus the caption row exceed kMaxRows and
    // are refused before any file is made.
    if (rows + 1 > XlsxSheet::kMaxRows)
        return QStringLiteral("%1 rows are more than an Excel sheet holds; export to CSV")
            .arg(rows);
    XlsxSheet sheet(path);
    if (!sheet.isOpen())
        return QStringLiteral("cannot create %1").arg(path);
    // Column width is the caption length plus 4, kept between 10 and 60: a 3-letter caption gets
    // 10, a 20-letter one gets 24.
    for (int c = 0; c < columns.size(); ++c)
        sheet.caption(c, columns.at(c).caption,
                      qBound(10, int(columns.at(c).caption.size()) + 4, 60));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns.size(); ++c)
            writeExcelCell(sheet, r + 1, c, columns.at(c), cell(model, r, columns.at(c)));
        if (progress && (r + 1) % kProgressStep == 0)
            progress(r + 1, rows);
    }
    // close() finishes the file and turns any library error into text.
    return sheet.close();
}

QString writeCsv(QAbstractItemModel *model, const QList<Column> &columns, QIODevice *device,
                 const Progress &progress)
{
    CsvWriter csv(device);
    QStringList fields;
    for (const Column &column : columns)
        fields << column.caption;
    csv.writeRow(fields);
    const int rows = model->rowCount();
    // Stops at the first failed write, and the device's error string is returned instead of
    // writing further rows.
    for (int r = 0; r < rows && csv.ok(); ++r) {
        fields.clear();
        for (const Column &column : columns)
            fields << CsvWriter::text(cell(model, r, column), column.decimals);
        csv.writeRow(fields);
        if (progress && (r + 1) % kProgressStep == 0)
            progress(r + 1, rows);
    }
    return csv.ok() ? QString() : device->errorString();
}

} // namespace

QList<Column> describe(QAbstractItemModel *model, const QList<int> &columns)
{
    // Only a SQL query model exposes field types; other models fall back to the first row's value
    // type.
    const auto *sql = qobject_cast<const QSqlQueryModel *>(model);
    const QSqlRecord record = sql ? sql->record() : QSqlRecord();
    QList<Column> result;
    for (int c : columns) {
        Column column;
        column.modelColumn = c;
        column.caption = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // A column beyond the record's field count is treated like a column of a non-SQL model.
        if (sql && c < record.count()) {
            const QSqlField field = record.field(c);
            // A double field's precision is taken as fixed decimals only when it is from 0 to 10;
            // otherwise decimals stays -1 and numbers get no fixed format.
            column.kind = kindOf(field.metaType());
            // A numeric(p,s) column reports its scale; money keeps its two decimals.
            if (field.metaType().id() == QMetaType::Double && field.precision() >= 0 &&
                field.precision() <= 10)
                column.decimals = field.precision();
        } else if (model->rowCount() > 0) {
            // With no rows, kind stays Text.
            column.kind = kindOf(model->index(0, c).data().metaType());
        }
        result.append(column);
    }
    return result;
}

std::optional<Format> formatOf(const QString &path)
{
    // The comparison is case-insensitive, so "List.XLSX" is Excel; a name without a suffix gives
    // nullopt.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return Format::Excel;
    if (suffix == QLatin1String("csv"))
        return Format::Csv;
    return std::nullopt;
}

QString write(QAbstractItemModel *shown, const QList<Column> &columns, const QString &path,
              Format format, const Progress &progress)
{
    // A paged list is written in full through its unpaged form; the grid keeps its pages.
    std::unique_ptr<QSqlQueryModel> unpaged;
    QAbstractItemModel *model = shown;
    // The grid's own model is left untouched; the unpaged copy lives in unpaged until write
    // returns.
    if (auto *paged = qobject_cast<PagedQueryModel *>(shown); paged && paged->isPaged()) {
        unpaged = paged->allRows();
        model = unpaged.get();
    }
    // Fetched before counting, so rows is the full count used for the final progress call.
    fetchAll(model);
    const int rows = model->rowCount();
    if (format == Format::Csv) {
        // QSaveFile writes to a temporary file beside path, and commit() renames it into place; an
        // early return discards it.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        const QString error = writeCsv(model, columns, &file, progress);
        if (!error.isEmpty())
            return error;
        if (!file.commit())
            return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    } else {
        const QFileInfo info(path);
        QTemporaryFile part(
            info.absoluteDir().filePath(info.fileName() + QStringLiteral(".XXXXXX")));
        // The temporary name is reserved in the target's own folder, so the later rename stays on
        // one filesystem.
        if (!part.open())
            return QStringLiteral("cannot write in %1").arg(info.absolutePath());
        // Closed so that libxlsxwriter can open the file by its name.
        part.close();
        const QString error = writeExcel(model, columns, part.fileName(), progress);
        // On error the temporary file is still removed automatically when part goes out of scope.
        if (!error.isEmpty())
            return error;
        if (std::rename(QFile::encodeName(part.fileName()).constData(),
                        QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
            return QStringLiteral("cannot write %1").arg(path);
        // Auto-removal is turned off because the file now lives at path.
        part.setAutoRemove(false);
        // A temporary file is its owner's only; the workbook gets what any new file of the
        // user gets, as the CSV does.
        const mode_t mask = umask(0);
        umask(mask);
        // With the common umask 022 the workbook becomes 0644.
        chmod(QFile::encodeName(path).constData(), 0666 & ~mask);
    }
    // The final call reports the total, even when there are fewer rows than kProgressStep.
    if (progress)
        progress(rows, rows);
    return {};
}

QString tabSeparated(QAbstractItemModel *model, const QList<Column> &columns,
                     const QList<int> &rows)
{
    // Tabs and line breaks would split a value across cells or rows when pasted.
    const auto clean = [](QString text) {
        for (QChar &ch : text) {
            if (ch == QLatin1Char('\t') || ch == QLatin1Char('\n') || ch == QLatin1Char('\r'))
                ch = QLatin1Char(' ');
        }
        return text;
    };
    QStringList lines;
    for (int r : rows) {
        QStringList fields;
        for (const Column &column : columns)
            fields << clean(CsvWriter::text(cell(model, r, column), column.decimals));
        lines << fields.join(QLatin1Char('\t'));
    }
    // Every line ends with a newline, the last included; an empty rows list gives a lone "\n".
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace TableExport
