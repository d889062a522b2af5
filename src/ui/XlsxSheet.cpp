/*
 * Wraps one libxlsxwriter workbook with a single worksheet. The constructor opens the workbook in
 * constant-memory mode and creates the bold, date and date-time formats once. The write methods
 * add cells, and close or the destructor finishes the file. A number format for each decimal count
 * is made on first use and cached in m_numbers. Constant-memory mode expects rows in increasing
 * order, which TableExport keeps by filling the sheet row by row.
 */
#include "ui/XlsxSheet.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <xlsxwriter.h>

XlsxSheet::XlsxSheet(const QString &path)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    // A failed open leaves every pointer null; isOpen reports it, and close returns an error
    // instead of writing.
    if (!m_book)
        return;
    m_sheet = workbook_add_worksheet(m_book, nullptr);
    m_bold = workbook_add_format(m_book);
    format_set_bold(m_bold);
    m_date = workbook_add_format(m_book);
    format_set_num_format(m_date, "yyyy-mm-dd");
    m_dateTime = workbook_add_format(m_book);
    format_set_num_format(m_dateTime, "yyyy-mm-dd hh:mm:ss");
}

XlsxSheet::~XlsxSheet()
{
    if (m_book)
        workbook_close(m_book);
}

void XlsxSheet::caption(int column, const QString &text, int width)
{
    // The width is set on the one-column range from column to column, with no format.
    worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr);
    worksheet_write_string(m_sheet, 0, lxw_col_t(column), text.toUtf8().constData(), m_bold);
}

void XlsxSheet::text(int row, int column, const QString &value)
{
    // A cell holds at most 32,767 characters.
    worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column),
                           value.left(32767).toUtf8().constData(), nullptr);
}

lxw_format *XlsxSheet::numberFormat(int decimals)
{
    // -1 means free decimals, so the cell keeps the default format.
    if (decimals < 0)
        return nullptr;
    auto it = m_numbers.find(decimals);
    if (it == m_numbers.end()) {
        lxw_format *format = workbook_add_format(m_book);
        // 2 decimals give the pattern "0.00", and 0 gives "0".
        const QByteArray pattern =
            decimals == 0 ? QByteArray("0") : "0." + QByteArray(decimals, '0');
        format_set_num_format(format, pattern.constData());
        // Formats belong to the workbook, so each pattern is created once and then reused.
        it = m_numbers.insert(decimals, format);
    }
    return *it;
}

void XlsxSheet::number(int row, int column, double value, int decimals)
{
    worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value,
                           numberFormat(decimals));
}

void XlsxSheet::date(int row, int column, const QDate &value)
{
    // The time fields are zero, so the cell holds midnight of that day, shown with the date
    // format.
    lxw_datetime d = {value.year(), value.month(), value.day(), 0, 0, 0};
    worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &d, m_date);
}

void XlsxSheet::dateTime(int row, int column, const QDateTime &value)
{
    const QDate day = value.date();
    const QTime time = value.time();
    // Milliseconds become fractional seconds: 12:30:05.250 gives 5.25.
    lxw_datetime d = {day.year(),  day.month(),   day.day(),
                      time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
    worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &d, m_dateTime);
}

QString XlsxSheet::close()
{
    if (!m_book)
        return QStringLiteral("cannot create the workbook");
    const lxw_error error = workbook_close(m_book);
    // Cleared so the destructor does not close the workbook a second time.
    m_book = nullptr;
    // lxw_strerror gives the library's description of the failure.
    return error == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(error));
}
