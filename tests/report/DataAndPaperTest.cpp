/*
 * Checks the report library's data-facing pieces with table-driven cases. Format callables turn
 * QVariants into display text, and ModelRows and MapRows expose rows by field name. PageSetup
 * turns a paper and orientation into a point size, a content rectangle and a Qt page layout. Each
 * table row carries a name or trace, so a failing expectation reports which case broke.
 */
#include "QtPrinters.h"
#include "report/PageSetup.h"
#include "report/RowSource.h"
#include "report/TextSource.h"

#include <QAbstractTableModel>
#include <QDate>
#include <gtest/gtest.h>

using namespace report;

namespace {

TEST(Formats, printValuesTheWayTheDocumentsShowThem)
{
    // One expectation per case: a formatter, the raw value handed to it, and the exact text it
    // must produce. The name is streamed into any failure message.
    struct Case
    {
        const char *name;
        Format format;
        QVariant value;
        QString expected;
    };
    // "rounds half away" expects 0.125 to print as 0.13. "no minus zero" expects -0.001, which
    // rounds to zero, to print without a sign. Invalid QVariants and unparsable dates must come
    // back as an empty string, not as some error text.
    const Case cases[] = {
        {"money", formats::number(), 1234567.5, "1,234,567.50"},
        {"negative money", formats::number(), -5, "-5.00"},
        {"rounds half away", formats::number(), 0.125, "0.13"},
        {"no minus zero", formats::number(), -0.001, "0.00"},
        {"money from numeric text", formats::number(), QString("1500.5"), "1,500.50"},
        {"NULL is blank", formats::number(), QVariant(), ""},
        {"text passes through", formats::number(), QString("N/A"), "N/A"},
        {"count", formats::integer(), 12345, "12,345"},
        {"date", formats::date("MMM dd, yyyy"), QDate(2024, 1, 5), "Jan 05, 2024"},
        {"date from ISO text", formats::date("MMMM d, yyyy"), QString("2024-03-01"),
         "March 1, 2024"},
        {"date of a timestamp", formats::date("MM/dd/yyyy"),
         QDateTime(QDate(2023, 12, 31), QTime(23, 0)), "12/31/2023"},
        {"no date is blank", formats::date("MMM dd, yyyy"), QVariant(), ""},
        {"bad date is blank", formats::date("MMM dd, yyyy"), QString("soon"), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.format(c.value), c.expected) << c.name;
}

// A model that hands out its rows in batches, as QSqlQueryModel does.
class BatchModel : public QAbstractTableModel
{
public:
    // m_total is how many rows the model can ever hold. None are visible until fetchMore runs, so
    // a reader that only calls rowCount once sees zero rows.
    explicit BatchModel(int rows) : m_total(rows) {}
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A table model has rows only at the root, so any valid parent has no children.
        return parent.isValid() ? 0 : m_fetched;
    }
    int columnCount(const QModelIndex & = {}) const override { return 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::EditRole && role != Qt::DisplayRole)
            return {};
        // Column 0 holds the row index and column 1 holds the index times 2.5. Row 10 therefore
        // gives 25.0, the value the test checks.
        return index.column() == 0 ? QVariant(index.row()) : QVariant(index.row() * 2.5);
    }
    QVariant headerData(int section, Qt::Orientation, int role) const override
    {
        // These header names are what ModelRows looks fields up by. "no" and "net_pay" match the
        // names the test asks for.
        return role == Qt::DisplayRole ? QVariant(section == 0 ? "no" : "net_pay") : QVariant();
    }
    bool canFetchMore(const QModelIndex &) const override { return m_fetched < m_total; }
    void fetchMore(const QModelIndex &) override
    {
        // Rows arrive at most 256 at a time. For 600 rows, three calls yield 256, 256 and 88, so
        // ModelRows must keep fetching while canFetchMore holds before it can report 600.
        const int more = qMin(256, m_total - m_fetched);
        // beginInsertRows and endInsertRows bracket the count change so that attached views and
        // proxies see the new rows.
        beginInsertRows({}, m_fetched, m_fetched + more - 1);
        m_fetched += more;
        endInsertRows();
    }

private:
    int m_total;
    int m_fetched = 0;
};

TEST(RowSources, modelRowsSeeEveryRowByFieldName)
{
    BatchModel model(600);
    const ModelRows rows(&model);
    EXPECT_EQ(rows.rowCount(), 600);
    EXPECT_EQ(rows.value(599, "no").toInt(), 599);
    EXPECT_EQ(rows.value(10, "net_pay").toDouble(), 25.0);
    // An unknown field name yields an invalid QVariant rather than an error.
    EXPECT_FALSE(rows.value(10, "missing").isValid());

    MapRows maps({{{"fullname", "DELA CRUZ, JUAN"}}});
    EXPECT_EQ(maps.value(0, "fullname").toString(), "DELA CRUZ, JUAN");
    // Row 1 is past the single map, so the lookup is out of range and must come back invalid.
    EXPECT_FALSE(maps.value(1, "fullname").isValid());
}

TEST(PageSetup, papersOrientationsAndMargins)
{
    struct Case
    {
        // paper and orientation are the inputs. points is the expected page size in points (1/72
        // inch), and qtId is the QPageSize id the Qt layout should report.
        Paper paper;
        Orientation orientation;
        QSizeF points;
        QPageSize::PageSizeId qtId;
    };
    const Case cases[] = {
        {Paper::Letter, Orientation::Portrait, {612, 792}, QPageSize::Letter},
        {Paper::Letter, Orientation::Landscape, {792, 612}, QPageSize::Letter},
        {Paper::A4, Orientation::Portrait, {595.28, 841.89}, QPageSize::A4},
        {Paper::Legal, Orientation::Portrait, {612, 1008}, QPageSize::Legal},
        {Paper::LongBond, Orientation::Landscape, {936, 612}, QPageSize::FanFoldGermanLegal},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(PageSetup::paperName(c.paper).toStdString());
        // Applies 6.35 mm on every side. The content-rectangle checks below rely on that margin
        // being 18 points.
        const PageSetup setup = PageSetup(c.paper, c.orientation).margins(mm(6.35));
        EXPECT_NEAR(setup.pageSize().width(), c.points.width(), 0.01);
        EXPECT_NEAR(setup.pageSize().height(), c.points.height(), 0.01);
        const QRectF content = setup.contentRect();
        EXPECT_NEAR(content.left(), 18, 0.01); // 6.35 mm is a quarter inch
        // The bottom margin matches the top, so content ends 18 points above the page's height,
        // for example 792 - 18 = 774 on portrait letter.
        EXPECT_NEAR(content.bottom(), c.points.height() - 18, 0.01);
        const QPageLayout qt = setup.pageLayout();
        EXPECT_EQ(qt.pageSize().id(), c.qtId);
        // Qt's full rectangle gets a one-point tolerance, looser than the 0.01 used for
        // PageSetup's own size.
        EXPECT_NEAR(qt.fullRectPoints().width(), c.points.width(), 1);
        EXPECT_NEAR(qt.fullRectPoints().height(), c.points.height(), 1);
    }
    // LongBond maps to the Qt id listed above, yet its reported name is the plain 8.5 by 13 inch
    // size.
    EXPECT_EQ(PageSetup(Paper::LongBond).qPageSize().name(), "8.5 x 13 in");
}

} // namespace
