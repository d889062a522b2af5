/*
 * Checks how grids leave the program: CsvWriter's quoting and value text, and GridExport writing
 * CSV or Excel files and copying rows. The fixture builds a window whose menu widget is a progress
 * bar named "sProgressBar1", with a grid from Grids::create in the middle. It also replaces the
 * file dialog with a chooser that returns a path in a temporary folder. Excel files are read back
 * with the external unzip tool and a regular expression per cell, so those tests need unzip on the
 * path.
 */
#include "ui/GridExport.h"
#include "TestDatabase.h"
#include "core/CsvWriter.h"
#include "ui/Grids.h"
#include "ui/Messages.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(CsvWriter, QuotesWhatWouldBreakAFieldAndNothingElse)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CsvWriter csv(&buffer);
    // The row covers a comma, quotes, LF, CR, an empty field, surrounding blanks and a non-ASCII
    // letter. Only the first four kinds of field may be quoted, and blanks are kept as they are.
    csv.writeRow({"plain", "a,b", "say \"hi\"", "two\nlines", "cr\rhere", "", "  blanks  ", "ñ"});
    csv.writeRow({"second"});
    EXPECT_EQ(buffer.data(), QByteArray("plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\","
                                        "\"cr\rhere\",,  blanks  ,\xC3\xB1\nsecond\n"))
        << "UTF-8 without a byte-order mark, LF ends, RFC 4180 quotes";
}

TEST(CsvWriter, ValuesAsListsPassThemOn)
{
    // A decimals value of -1 leaves the number's own digits. 0.1 + 0.2 must still print "0.3", not
    // its binary tail, and a text value passes through unchanged.
    const struct
    {
        QVariant value;
        int decimals;
        QString text;
    } cases[] = {
        {QVariant(), -1, ""},
        {QVariant(QMetaType(QMetaType::QString)), -1, ""},
        {QDate(2026, 3, 31), -1, "2026-03-31"},
        {QDateTime(QDate(2026, 3, 31), QTime(8, 5)), -1, "2026-03-31 08:05:00"},
        {1234567.5, 2, "1234567.50"},
        {1234567.5, -1, "1234567.5"},
        {0.1 + 0.2, -1, "0.3"},
        {qlonglong(9000000000), -1, "9000000000"},
        {QStringLiteral("1234.50"), 2, "1234.50"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CsvWriter::text(c.value, c.decimals), c.text) << c.text.toStdString();
}

// A grid on a real query, as the screens set theirs up: a text, a number, a date and an empty
// cell, and a hidden key column.
struct GridExportTest : testing::Test
{
    TestDatabase tdb;
    QTemporaryDir dir;
    QSqlQueryModel model;
    QMainWindow window;
    QTableView *grid = nullptr;
    QProgressBar *bar = nullptr;

    // The bar is handed to the window, which then owns it. Clearing the chooser before and after
    // each test keeps a chooser from another test out of this one.
    void SetUp() override
    {
        bar = new QProgressBar;
        bar->setObjectName("sProgressBar1");
        window.setMenuWidget(bar);
        grid = Grids::create(&window);
        window.setCentralWidget(grid);
        GridExport::setFileChooser({});
    }
    void TearDown() override { GridExport::setFileChooser({}); }

    void show(const QString &sql)
    {
        QSqlQuery q(tdb.db());
        ASSERT_TRUE(q.exec(sql));
        model.setQuery(std::move(q));
        grid->setModel(&model);
        // The key column "id" is hidden, so exports start at Name. In the workbook, A is Name, B
        // Amount, C Date and D Note.
        Grids::setColumns(grid, {"id", "name", "amount", "day", "note"},
                          {"ID", "Name", "Amount", "Date", "Note"}, {"id"});
    }

    QString exportTo(const QString &file, TableExport::Format format)
    {
        const QString path = dir.filePath(file);
        // The chooser ignores the format and always returns this path, so the test knows where the
        // file lands.
        GridExport::setFileChooser([path](TableExport::Format) { return path; });
        EXPECT_TRUE(GridExport::exportRows(grid, format));
        return path;
    }

    void showSample()
    {
        // The first name holds a comma and quotes, and the second a newline from the E'' escape.
        // The numeric(12,2) cast makes 7 read as 7.00, and the first row's note is NULL.
        show("SELECT id, name, amount::numeric(12,2) AS amount, day, note FROM (VALUES (1, "
             "'Dela Cruz, \"Jun\"'::text, 1234.5, DATE '2026-03-31', NULL::text), (2, "
             "E'two\\nlines', 7, DATE '1999-12-01', 'x')) v(id, name, amount, day, note)");
    }
};

TEST_F(GridExportTest, CsvHoldsTheVisibleColumnsUnderTheirCaptions)
{
    showSample();
    const QString path = exportTo("list.csv", TableExport::Format::Csv);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The hidden id is absent, quotes inside a quoted field are doubled, and the NULL note leaves
    // an empty last field.
    EXPECT_EQ(file.readAll(), QByteArray("Name,Amount,Date,Note\n"
                                         "\"Dela Cruz, \"\"Jun\"\"\",1234.50,2026-03-31,\n"
                                         "\"two\nlines\",7.00,1999-12-01,x\n"));
}

QString unzipped(const QString &zip, const QString &member)
{
    QProcess unzip;
    unzip.start("unzip", {"-p", zip, member});
    // Waits up to 20 seconds. If unzip is missing, the output is empty and the sheet check that
    // follows fails.
    EXPECT_TRUE(unzip.waitForFinished(20000)) << "unzip is needed to read the workbook";
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// The cell at ref in the sheet's XML, attributes and contents.
QString cellXml(const QString &sheet, const QString &ref)
{
    // The quote after ref keeps "A1" from matching "A10". The lazy .*? stops at the cell's own
    // </c>, and the other branch catches a self-closing empty cell.
    const QRegularExpression cell("<c r=\"" + ref + "\"[^>]*(/>|>.*?</c>)");
    return cell.match(sheet).captured(0);
}

TEST_F(GridExportTest, ExcelKeepsNumbersAsNumbersAndDatesAsDates)
{
    showSample();
    const QString path = exportTo("list.xlsx", TableExport::Format::Excel);
    const QString sheet = unzipped(path, "xl/worksheets/sheet1.xml");
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_TRUE(cellXml(sheet, "A1").contains("Name")) << sheet.toStdString();
    // Either form is accepted, since XML text may carry quotes escaped or raw.
    EXPECT_TRUE(cellXml(sheet, "A2").contains("Dela Cruz, &quot;Jun&quot;") ||
                cellXml(sheet, "A2").contains("Dela Cruz, \"Jun\""))
        << cellXml(sheet, "A2").toStdString();
    const QString amount = cellXml(sheet, "B2");
    EXPECT_FALSE(amount.contains("t=\"")) << "a number cell has no type: " << amount.toStdString();
    // The value is stored as 1234.5, a number, not the grid's text "1234.50".
    EXPECT_TRUE(amount.contains("<v>1234.5</v>")) << amount.toStdString();
    const QString day = cellXml(sheet, "C2");
    EXPECT_FALSE(day.contains("t=\"")) << day.toStdString();
    EXPECT_TRUE(day.contains("<v>46112</v>"))
        << "2026-03-31 as Excel counts days: " << day.toStdString();
    // D2 is the first row's NULL note, so no cell is written. E2 would be a fifth column, which
    // exists only if the hidden id had been exported.
    EXPECT_TRUE(cellXml(sheet, "D2").isEmpty()) << "the empty cell stays empty";
    EXPECT_TRUE(cellXml(sheet, "D3").contains(">x<"));
    EXPECT_TRUE(cellXml(sheet, "E2").isEmpty()) << "the hidden key column is not exported";
    const QString styles = unzipped(path, "xl/styles.xml");
    EXPECT_TRUE(styles.contains("yyyy-mm-dd")) << "dates show as dates";
}

// A list that loads 200 rows at a time as it scrolls, the way long lists page.
class PagedModel : public QAbstractTableModel
{
public:
    static constexpr int kRows = 1200;
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // Child indexes have no rows, as a flat table requires.
        return parent.isValid() ? 0 : m_loaded;
    }
    int columnCount(const QModelIndex & = {}) const override { return 4; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        const int n = index.row() + 1;
        switch (index.column()) {
        case 0:
            return QStringLiteral("worker %1").arg(n);
        case 1:
            return n * 1.5;
        case 2:
            return QDate(2026, 1, 1).addDays(n);
        default:
            return QVariant();
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return QStringList{"Name", "Amount", "Date", "Note"}.value(section);
    }
    bool canFetchMore(const QModelIndex &parent) const override
    {
        return !parent.isValid() && m_loaded < kRows;
    }
    void fetchMore(const QModelIndex &) override
    {
        // Adds at most 200 rows per call. Starting from 200 loaded, five calls reach kRows.
        const int more = qMin(200, kRows - m_loaded);
        beginInsertRows({}, m_loaded, m_loaded + more - 1);
        m_loaded += more;
        endInsertRows();
    }

private:
    // Only the first page is loaded at start, so an export that reads only rowCount() would write
    // 200 rows, not 1200.
    int m_loaded = 200;
};

TEST_F(GridExportTest, EveryRowOfTheListNotOnlyThoseLoaded)
{
    PagedModel paged;
    grid->setModel(&paged);
    ASSERT_EQ(paged.rowCount(), 200);
    QSignalSpy progress(bar, &QProgressBar::valueChanged);
    const QString path = exportTo("all.csv", TableExport::Format::Csv);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The count is the header, 1200 rows, and one empty piece after the final newline.
    EXPECT_EQ(lines.size(), 1 + PagedModel::kRows + 1);
    EXPECT_EQ(lines.value(0), QByteArray("Name,Amount,Date,Note"));
    EXPECT_EQ(lines.value(1200), QByteArray("worker 1200,1800,2029-04-15,"));
    EXPECT_GE(progress.count(), 2) << "the status bar's progress bar moved";
    EXPECT_TRUE(bar->isHidden()) << "and is put away at the end";

    const QString xlsx = exportTo("all.xlsx", TableExport::Format::Excel);
    const QString sheet = unzipped(xlsx, "xl/worksheets/sheet1.xml");
    // Row 1 is the header, so row 1201 holds the 1200th worker, whose amount is 1800.
    EXPECT_TRUE(cellXml(sheet, "B1201").contains("<v>1800</v>")) << "numbers of a model of values";
    EXPECT_TRUE(cellXml(sheet, "C1201").contains("<v>")) << cellXml(sheet, "C1201").toStdString();
    EXPECT_FALSE(cellXml(sheet, "C1201").contains("t=\"")) << "dates too";
}

TEST_F(GridExportTest, CopyPutsTheSelectedRowsOnTheClipboardAsTabs)
{
    showSample();
    QStringList captions;
    for (QAction *action : grid->actions())
        captions << action->text();
    // Grids::create gives every grid these three actions, in this order; Copy is the first.
    EXPECT_EQ(captions, QStringList({"Copy", "Export to Excel...", "Export to CSV..."}));
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->selectRow(0);
    // Adds the second row to the selection instead of replacing the first.
    grid->selectionModel()->select(model.index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // In the copied text the newline inside a name becomes a space, the hidden id is left out, and
    // the empty note leaves a tab before the row's end.
    const QString bothRows =
        "Dela Cruz, \"Jun\"\t1234.50\t2026-03-31\t\ntwo lines\t7.00\t1999-12-01\tx\n";
    grid->actions().first()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), bothRows);

    // Ctrl+C on the grid copies the rows too, not only the current cell as a plain view would.
    QApplication::clipboard()->clear();
    window.show();
    window.activateWindow();
    // The shortcut reaches the grid only once its window is active and the grid has focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
    QTest::keySequence(grid, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), bothRows);
}

TEST_F(GridExportTest, AFailedExportSaysSoAndLeavesNoFile)
{
    showSample();
    // The folder does not exist, so writing the workbook fails.
    GridExport::setFileChooser(
        [this](TableExport::Format) { return dir.filePath("no-such-folder/list.xlsx"); });
    QList<QString> shown;
    Messages::setResponder([&](const Messages::Shown &s) {
        shown << s.text;
        return QMessageBox::Ok;
    });
    EXPECT_FALSE(GridExport::exportRows(grid, TableExport::Format::Excel));
    // Reset before the assertions, so that a failing ASSERT cannot leave this responder set for
    // later tests.
    Messages::setResponder({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith("The list was not exported"));
}

} // namespace
