/*
 * Checks the contract-of-services report in two parts: ContractServiceReport::layout turns a
 * ContractDocument into pages of placed texts, and readContractDocument builds that document from
 * a batch in the database. The layout tests use documentWith, which needs no database, and count
 * exact texts per page with countOn and countAll. The database tests check which lines and
 * signatories a batch number selects, and that reading leaves a shared named query as it was. The
 * last test writes a PDF and reads it back with the external pdftotext tool, and is skipped when
 * that tool is absent.
 */
#include "ContractFixture.h"
#include "QtPrinters.h"

#include "contracts/ContractServiceReport.h"
#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "report/ReportOutput.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using report::ReportLayout;

// Every line is the same except for row_number, counting from 1, and a zero-padded name; for
// example, i = 29 gives "WORKER 0029, ANA". The rate 12345.5 and the start 2025-01-05 let tests
// look for "12,345.50" and "Jan 05, 2025". notedBy is left unset.
ContractDocument documentWith(int lines, bool recommended)
{
    ContractDocument d;
    d.number = QStringLiteral("2025-7");
    for (int i = 1; i <= lines; ++i)
        d.lines.push_back({{"row_number", i},
                           {"fullname", QStringLiteral("WORKER %1, ANA").arg(i, 4, 10, QChar('0'))},
                           {"jo_rate", 12345.5},
                           {"cdate_from", QDate(2025, 1, 5)},
                           {"cdate_to", QDate(2025, 6, 30)},
                           {"description", "General Fund"},
                           {"shortname", "CHO"},
                           {"tin_no", "123-456"}});
    d.preparedBy = {"PEDRO PENDUKO", "HR Officer", {}};
    d.approvedBy = QStringLiteral("JUAN DELA CRUZ");
    if (recommended)
        d.recommender = Signatory{"JOSE RIZAL", "Administrator", {}};
    d.jobDescriptions = {"Encodes records"};
    return d;
}

// Counts the page's texts that equal the whole of `text`, not texts that merely contain it.
int countOn(const ReportLayout &layout, int page, const QString &text)
{
    return int(layout.texts(page).count(text));
}

int countAll(const ReportLayout &layout, const QString &text)
{
    int n = 0;
    for (int page = 0; page < layout.pageCount(); ++page)
        n += countOn(layout, page, text);
    return n;
}

TEST(ContractServiceReport, GroupsOfFourteenEndWithCrossesAndNeverSplit)
{
    // With groups of fourteen, 15 lines make 2 groups, 29 make 3, and 715 make 52 (51 full groups
    // plus one of a single line), with one cross line ending each group.
    for (const auto &[lines, groups] : {std::pair{15, 2}, {29, 3}, {715, 52}}) {
        const ReportLayout layout = ContractServiceReport::layout(documentWith(lines, false));
        EXPECT_EQ(countAll(layout, ContractServiceReport::kCrosses), groups) << lines;
        // A page holds one whole group, with the footer and its clause on every page.
        for (int page = 0; page < layout.pageCount(); ++page) {
            const auto rows = layout.pages[page].rows;
            if (!rows.isEmpty()) {
                // Each page's first row is a multiple of the group size, so no page opens in the
                // middle of a group.
                EXPECT_EQ(rows.first % ContractServiceReport::kGroupSize, 0) << lines;
            }
            EXPECT_LE(rows.size(), ContractServiceReport::kGroupSize);
            EXPECT_EQ(countOn(layout, page,
                              "Page " + QString::number(page + 1) + " of " +
                                  QString::number(layout.pageCount())),
                      1);
        }
    }
}

TEST(ContractServiceReport, SignaturesOnTheLastPageAndPreparedByShiftsWithARecommender)
{
    for (const bool recommended : {false, true}) {
        // Twenty lines need more than one page, so the checks can tell the first page from the
        // last.
        const ReportLayout layout = ContractServiceReport::layout(documentWith(20, recommended));
        const int last = layout.pageCount() - 1;
        ASSERT_GE(last, 1);
        EXPECT_EQ(countOn(layout, 0, "Prepared by:"), 0);
        EXPECT_EQ(countOn(layout, last, "Prepared by:"), 1);
        EXPECT_EQ(countOn(layout, last, "Recommending Approval:"), recommended ? 1 : 0);
        EXPECT_EQ(countOn(layout, last, "Approved by:"), 1);
        EXPECT_EQ(countOn(layout, last, "City Mayor"), 1);
        EXPECT_EQ(countOn(layout, last, "Noted by:"), 0);
        EXPECT_EQ(countAll(layout, "JOB DESCRIPTION"), 1);
        for (const auto &item : layout.pages[last].items) {
            if (item.text() == QLatin1String("Prepared by:")) {
                // The label's left edge is measured from the page's left margin, and the expected
                // offset depends only on whether there is a recommender.
                const qreal fromBand = item.rect.left() - layout.page.marginsPt().left();
                EXPECT_NEAR(fromBand, report::inch(recommended ? 0.2917 : 1.0324), 0.01);
            }
        }
        // The clause may be split across several items, so the page's texts are joined before
        // searching.
        EXPECT_TRUE(layout.texts(0).join(' ').contains("no employer-employee"));
        EXPECT_TRUE(layout.texts(0).contains("12,345.50"));
        EXPECT_TRUE(layout.texts(0).contains("Jan 05, 2025"));
    }
}

// An empty subclass gives the database tests their own suite name on the shared fixture.
class ContractDocumentTest : public ContractFixture
{
};

TEST_F(ContractDocumentTest, TheDocumentDependsOnTheBatchAlone)
{
    const qint64 health = addOffice("City Health Office", "CHO");
    const qint64 other = addOffice("Other Office", "OO");
    const qint64 vice = addCharge("Council Fund", 2);
    // office_of 2 ties "Council Fund" to the office_charge row whose name the document shows as
    // noted by; office_of 1 is expected to give no noted-by.
    const qint64 plain = addCharge("General Fund", 1);
    tdb.exec("UPDATE office_charge SET fullname = 'VICE MAYOR NAME' WHERE office_of = 2");
    tdb.exec("UPDATE signatories SET fullname = 'juan dela cruz' WHERE sig_type = "
             "'Contract - Approved'");
    // Two batches share worker `a`, with a recommender set only on the second, to show that
    // nothing carries over between batches.
    const qint64 batch = addBatch("2025-3", health);
    const qint64 b = addWorker("Bravo", "Ben", health);
    const qint64 a = addWorker("Alba", "Ana", health);
    addLine(batch, b, health, QDate(2025, 1, 1), QDate(2025, 6, 30), 9000, vice);
    addLine(batch, a, health, QDate(2025, 1, 1), QDate(2025, 6, 30), 9000, vice);
    const qint64 second = addBatch("2025-4", other);
    addLine(second, a, other, QDate(2025, 7, 1), QDate(2025, 12, 31), 9000, plain);
    tdb.exec("UPDATE contract_servids SET recomm_fullname = 'someone else' WHERE contract_ids = :b",
             {{"b", second}});

    const auto d = readContractDocument(con, "2025-3");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->officeid, health);
    ASSERT_EQ(d->lines.size(), 2u);
    // Lines are ordered by name, so worker `a` comes first though added second; the empty middle
    // name leaves a trailing space.
    EXPECT_EQ(d->lines[0].value("fullname").toString(), "ALBA, ANA ");
    EXPECT_EQ(d->lines[0].value("row_number").toInt(), 1);
    EXPECT_FALSE(d->recommender.has_value()) << "another batch's recommender is not this one's";
    ASSERT_TRUE(d->notedBy.has_value());
    EXPECT_EQ(d->notedBy->fullname, "VICE MAYOR NAME");
    // The stored lower-case name is returned in upper case.
    EXPECT_EQ(d->approvedBy, "JUAN DELA CRUZ");

    const auto d2 = readContractDocument(con, "2025-4");
    ASSERT_TRUE(d2.has_value());
    EXPECT_FALSE(d2->notedBy.has_value());
    ASSERT_TRUE(d2->recommender.has_value());
    EXPECT_EQ(d2->recommender->fullname, "SOMEONE ELSE");
    // An unknown number gives no document, while "#" gives one with no lines.
    EXPECT_FALSE(readContractDocument(con, "2025-9").has_value());
    const auto empty = readContractDocument(con, "#");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->lines.empty());
}

// The report's named query may be on a grid: reading the document runs its statement on its own
// and leaves the query's parameters and rows as the grid had them.
TEST_F(ContractDocumentTest, ReadingLeavesTheReportQueryOfTheGridsAlone)
{
    const qint64 health = addOffice("City Health Office", "CHO");
    const qint64 batch = addBatch("2025-3", health);
    addLine(batch, addWorker("Alba", "Ana", health), health, QDate(2025, 1, 1), QDate(2025, 6, 30),
            9000, addCharge("General Fund", 1));
    NamedQuery &query = con.catalogue().query(QStringLiteral("Contract_ServicesQuery"));
    // A contract of "none" gives the grid no rows; after reading, both the rows and that parameter
    // must be unchanged.
    query.setParam(QStringLiteral("contract"), QStringLiteral("none"));
    query.setParam(QStringLiteral("officeid"), health);
    query.refresh(con);
    ASSERT_EQ(query.model()->rowCount(), 0);

    const auto d = readContractDocument(con, "2025-3");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->lines.size(), 1u);
    EXPECT_EQ(query.model()->rowCount(), 0);
    EXPECT_EQ(query.param(QStringLiteral("contract")).toString(), QStringLiteral("none"));
}

TEST_F(ContractDocumentTest, PdfReadsBackWithPdftotext)
{
    // QProcess::execute returns a negative value when the program cannot be started, and the test
    // is skipped in that case.
    if (QProcess::execute("pdftotext", {"-v"}) < 0)
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("contract.pdf");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(report::writePdf(ContractServiceReport::layout(documentWith(29, true)), &file));
    file.close();
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    // Waits at most 30 seconds for pdftotext to finish.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("CONTRACT OF SERVICES"));
    EXPECT_TRUE(text.contains("WORKER 0029, ANA"));
    // 29 lines with a recommender are expected to fit on two pages.
    EXPECT_TRUE(text.contains("Page 2 of 2"));
    // pdftotext spaces the crosses its own way.
    QString crosses = QLatin1String(ContractServiceReport::kCrosses);
    crosses.remove(QLatin1Char(' '));
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    // Spaces are removed from the crosses and all whitespace from the text before counting; 29
    // lines make three groups, hence three.
    EXPECT_EQ(compact.count(crosses), 3);
}

} // namespace
