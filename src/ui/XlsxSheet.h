#pragma once

#include <QMap>
#include <QString>

class QDate;
class QDateTime;
struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// One worksheet of an Excel workbook written row by row (libxlsxwriter in its constant-memory
// mode, so a long list does not grow the program). Cells are numbers, dates and texts as Excel
// keeps them, so sums and date filters work in the spreadsheet.
class XlsxSheet
{
public:
    static constexpr int kMaxRows = 1048576; // of an Excel sheet, the caption row included

    explicit XlsxSheet(const QString &path);
    ~XlsxSheet(); // an unclosed workbook is still closed, so no temporary files stay behind
    XlsxSheet(const XlsxSheet &) = delete;
    XlsxSheet &operator=(const XlsxSheet &) = delete;

    bool isOpen() const { return m_book != nullptr; }

    void caption(int column, const QString &text, int width);
    void text(int row, int column, const QString &value);
    void number(int row, int column, double value, int decimals);
    void date(int row, int column, const QDate &value);
    void dateTime(int row, int column, const QDateTime &value);
    // Returns an empty text when the file was written, else why not.
    QString close();

private:
    lxw_format *numberFormat(int decimals);

    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_bold = nullptr;
    lxw_format *m_date = nullptr;
    lxw_format *m_dateTime = nullptr;
    QMap<int, lxw_format *> m_numbers;
};
