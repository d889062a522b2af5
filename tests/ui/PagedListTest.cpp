/*
 * Drives a NamedQuery over a counting statement against a test database and checks how its
 * PagedQueryModel loads rows. A refresh costs one round trip, and so does each fetchMore. Pages
 * are 200 rows, and every number appears once and in order. Other tests check four things: a
 * refresh with new parameters starts again at the first page; a grid export writes every row while
 * the grid keeps only the pages it had loaded; a copied NamedQuery gets a model of its own; and a
 * statement without paging parameters still yields every row. Each test gets a fresh connection,
 * opened in SetUp.
 */
#include "TestDatabase.h"
#include "db/DataCon.h"
#include "db/NamedQuery.h"
#include "ui/GridExport.h"
#include "ui/Grids.h"

#include <QFile>
#include <QMainWindow>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Numbered "workers" 1..:last, a page at a time, as the worker lists read theirs.
const QString kPagedSql =
    QStringLiteral("SELECT n, 'worker ' || n AS name FROM generate_series(1, :last) AS n "
                   "ORDER BY n LIMIT :page_rows OFFSET :page_start");

struct PagedListTest : testing::Test
{
    TestDatabase tdb;
    TDataCon con;
    // Starts with last = 450, so the default result spans three pages of 200, 200 and 50 rows.
    NamedQuery list{QStringLiteral("Numbers"), kPagedSql, {{QStringLiteral("last"), 450}}};

    // gtest calls SetUp before each test body, so every refresh below runs over a connection
    // opened with the test database's settings.
    void SetUp() override { con.open(tdb.config()); }

    // Reads column 0 of only the rows the model has loaded so far, not of the whole result, so it
    // shows what paging has fetched.
    QList<int> shownNumbers(QAbstractItemModel *model)
    {
        QList<int> numbers;
        for (int r = 0; r < model->rowCount(); ++r)
            numbers << model->index(r, 0).data().toInt();
        return numbers;
    }

    // Expected contents for a result of last rows. For last 0 the loop does not run and the list
    // is empty, which matches an empty model.
    static QList<int> oneTo(int last)
    {
        QList<int> numbers;
        for (int n = 1; n <= last; ++n)
            numbers << n;
        return numbers;
    }
};

TEST_F(PagedListTest, OpensWithOnePageAndReadsTheNextOnesOneRoundTripEach)
{
    struct Case
    {
        int last;
        QList<int> rowsAfterEachFetch; // the first entry is after the refresh
    };
    // Counts assume pages of 200 rows. With last 450, the refresh loads 1..200, the next fetch
    // 201..400 and the third the remaining 50, after which canFetchMore is false.
    const Case cases[] = {
        {450, {200, 400, 450}},
        {400, {200, 400, 400}}, // a last page that was full: one more read finds nothing
        {120, {120}},
        {0, {0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.last);
        // The same NamedQuery serves every case, so each refresh has to replace the rows left by
        // the previous case.
        list.setParam(QStringLiteral("last"), c.last);
        ASSERT_TRUE(list.isPaged());
        const int before = con.roundTrips();
        list.refresh(con);
        // Round trips are compared as differences because the counter keeps running across cases.
        EXPECT_EQ(con.roundTrips() - before, 1);
        PagedQueryModel *model = list.model();
        for (int i = 0; i < c.rowsAfterEachFetch.size(); ++i) {
            if (i > 0) {
                ASSERT_TRUE(model->canFetchMore());
                const int trips = con.roundTrips();
                model->fetchMore();
                EXPECT_EQ(con.roundTrips() - trips, 1);
            }
            EXPECT_EQ(model->rowCount(), c.rowsAfterEachFetch.at(i)) << "after fetch " << i;
        }
        EXPECT_FALSE(model->canFetchMore());
        EXPECT_EQ(shownNumbers(model), oneTo(c.last)) << "every row once, in order";
        // With last 0 the row index is -1, an invalid index whose data converts to an empty
        // string, hence the expected QString().
        EXPECT_EQ(model->index(model->rowCount() - 1, 1).data().toString(),
                  c.last ? QStringLiteral("worker %1").arg(c.last) : QString());
    }
}

TEST_F(PagedListTest, ANewSearchStartsAgainAtTheFirstPage)
{
    list.refresh(con);
    list.model()->fetchMore();
    // Two pages are loaded, so the refresh below has something to discard.
    ASSERT_EQ(list.model()->rowCount(), 400);
    list.setParam(QStringLiteral("last"), 300);
    list.refresh(con);
    // Only the first 200 of the new 300 rows show: the offset went back to 0 instead of continuing
    // at 400.
    EXPECT_EQ(shownNumbers(list.model()), oneTo(200));
    list.model()->fetchMore();
    EXPECT_EQ(shownNumbers(list.model()), oneTo(300));
}

TEST_F(PagedListTest, AGridExportWritesEveryRowAndTheGridKeepsItsPages)
{
    QMainWindow window;
    QTableView *grid = Grids::create(&window);
    list.refresh(con);
    grid->setModel(list.model());
    Grids::setColumns(grid, {"n", "name"}, {"No.", "Name"}, {});
    QTemporaryDir dir;
    const QString path = dir.filePath("all.csv");
    // The chooser returns the temporary path without asking, so the export runs unattended. It is
    // cleared right after so it does not outlive this test.
    GridExport::setFileChooser([path](TableExport::Format) { return path; });
    ASSERT_TRUE(GridExport::exportRows(grid, TableExport::Format::Csv));
    GridExport::setFileChooser({});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // One header line, 450 data rows, and the empty piece that split() yields after the final
    // newline.
    EXPECT_EQ(lines.size(), 1 + 450 + 1);
    // Index 0 is the header, so index 450 is the last data row.
    EXPECT_EQ(lines.value(450), QByteArray("450,worker 450"));
    EXPECT_EQ(list.model()->rowCount(), 200) << "the grid still shows its first page";
    list.model()->fetchMore();
    EXPECT_EQ(shownNumbers(list.model()), oneTo(400)) << "and pages on after the export";
}

TEST_F(PagedListTest, AScreensCopyOfAListIsItsOwn)
{
    // The copy takes the list's parameters, and the checks below show it also gets a model of its
    // own.
    NamedQuery mine(list);
    EXPECT_EQ(mine.param(QStringLiteral("last")).toInt(), 450) << "startup values come along";
    mine.setParam(QStringLiteral("last"), 5);
    mine.refresh(con);
    list.setParam(QStringLiteral("last"), 3);
    list.refresh(con);
    EXPECT_NE(mine.model(), list.model());
    EXPECT_EQ(shownNumbers(mine.model()), oneTo(5))
        << "another screen refreshing the same list leaves these rows alone";
    EXPECT_EQ(shownNumbers(list.model()), oneTo(3));
}

TEST_F(PagedListTest, AStatementWithoutPagesShowsEveryRow)
{
    NamedQuery all(QStringLiteral("All"),
                   QStringLiteral("SELECT n FROM generate_series(1, :last) AS n ORDER BY n"),
                   {{QStringLiteral("last"), 700}});
    // The statement has no :page_rows or :page_start, and the list is expected not to be paged.
    EXPECT_FALSE(all.isPaged());
    all.refresh(con);
    // Draining with fetchMore makes the check hold whether the model loads all 700 rows at once or
    // in batches.
    while (all.model()->canFetchMore())
        all.model()->fetchMore();
    EXPECT_EQ(shownNumbers(all.model()), oneTo(700));
}

} // namespace
