/*
 * Checks the printed deployment order end to end. DeploymentOrderPrint creates an office, fills in
 * the two signatories and one order header. Its printed() then loads the order through
 * DeploymentOrders::document, lays it out with DeploymentOrderReport::layout at a fixed print
 * date, renders it with report::toPdf and reads it back through pdfPages. Most tests therefore
 * compare per-page text as it appears on paper: wording, grouping by charge, numbering and page
 * breaks. Two plain tests call paragraph and layout directly on a hand-built
 * DeploymentOrderDocument, and one runs the command-line admin tool against an ini file written
 * for the test database.
 */
#include "DeploymentFixture.h"

#include "core/IniFile.h"
#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "db/SqlConfig.h"
#include "deployment/DeploymentOrderReport.h"
#include "report/ReportLayout.h"
#include "report/ReportOutput.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The text of a PDF as pdftotext reads it, one string per page, blanks and line breaks
// collapsed to single spaces.
QStringList pdfPages(const QByteArray &pdf)
{
    // The directory and the file in it are removed when dir goes out of scope, which happens after
    // pdftotext has finished reading it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("order.pdf"));
    QFile file(path);
    // A failed or short write gives an empty list; the tests' page-count assertions then fail
    // instead of reading stale text.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    QProcess p;
    // -raw keeps the text in content-stream order, and the final "-" sends it to standard output
    // instead of to a file.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // A timeout of 60 seconds, or a non-zero exit, also gives an empty list.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // pdftotext ends every page with a form feed. For example, "A\fB\f" splits into "A", "B" and
    // "", and the trailing empty piece is dropped next.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QChar(0x0c));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString &page : pages)
        page = page.simplified();
    return pages;
}

// Orders of the City Health Office, printed through the program's own statements.
class DeploymentOrderPrint : public DeploymentFixture
{
protected:
    // The signatory rows are updated, not inserted, so they have to exist in the fresh database
    // already; if a sig_type matched nothing, the update would change no rows and the names would
    // not print. The header number is fixed, so the printed text does not depend on today's date.
    void SetUp() override
    {
        DeploymentFixture::SetUp();
        health = addOffice("City Health Office", "cho", "Department", "");
        tdb.exec(QStringLiteral("UPDATE signatories SET fullname = :n, positions = :p, "
                                "designations = :d WHERE sig_type = 'Deployment - Prepared by'"),
                 {{"n", "Maria Clara Reyes"}, {"p", "HRMO II"}, {"d", "Records Section"}});
        tdb.exec(QStringLiteral("UPDATE signatories SET fullname = :n WHERE sig_type = "
                                "'Deployment - Noted by'"),
                 {{"n", "Jose P. Rizal"}});
        header = addHeader(QStringLiteral("Mar-2000-12"), health);
    }
    // Every line gets 1 March to 31 August 2000, so the single period in the paragraph fits all of
    // them. A charge of 0 leaves the line uncharged, and an actual of 0 leaves the worker with no
    // actual office.
    qint64 addToOrder(const char *last, const char *first, const char *middle, qint64 charge,
                      const char *ext = "", qint64 actual = 0)
    {
        const qint64 worker = addWorker(last, first, middle, health, ext, actual);
        return addLine(header, worker, QDate(2000, 3, 1), QDate(2000, 8, 31), {}, charge);
    }
    QStringList printed()
    {
        DeploymentOrders orders(con);
        const auto document = orders.document(header);
        if (!document)
            return {};
        // The print date is fixed at 7 February 2000, so the date line always reads "February 7,
        // 2000". An order that cannot be loaded gives an empty list.
        return pdfPages(report::toPdf(DeploymentOrderReport::layout(*document, QDate(2000, 2, 7))));
    }

    qint64 health = 0;
    qint64 header = 0;
};

TEST_F(DeploymentOrderPrint, OneWorkerOrderReadsInTheSingular)
{
    const qint64 general = addCharge(QStringLiteral("General Fund - CHO"));
    // The middle name shrinks to its initial and the extension follows: "dela Cruz", "Juan",
    // "Protacio", "Jr." prints as "DELA CRUZ, JUAN P. JR.".
    addToOrder("dela Cruz", "Juan", "Protacio", general, "Jr.");
    const QStringList pages = printed();
    ASSERT_EQ(pages.size(), 1);
    const QString &text = pages[0];
    // Each phrase is checked on its own, so the failure message names the phrase that is missing.
    // The addressee line is built from office_type and the upper-cased shortname.
    for (const char *expected :
         {"Republic of the Philippines", "Province of Vandelor", "CITY OF BRELOS",
          "HUMAN RESOURCE MANAGEMENT AND DEVELOPMENT DEPARTMENT", "Mar-2000-12", "February 7, 2000",
          "Department Head CHO", "DEPLOYMENT ORDER",
          "The following is hereby hired as Job Order worker and shall be deployed in your "
          "respective Department effective on March 01, 2000 - August 31, 2000. Please cause "
          "the delegation of duties and responsibilities of the herein list:",
          "(Charges: General Fund - CHO) 1. DELA CRUZ, JUAN P. JR.", "Thank you.",
          "Prepared by:", "Noted by:", "MARIA CLARA REYES", "HRMO II", "Records Section",
          "JOSE P. RIZAL", "City Human Resource Management Officer", "Page 1 of 1"}) {
        EXPECT_TRUE(text.contains(QLatin1String(expected)))
            << expected << "\n in: " << text.toStdString();
    }
}

TEST_F(DeploymentOrderPrint, TwoChargesPrintTwoGroupsNumberedOnAcrossThem)
{
    const qint64 trust = addCharge(QStringLiteral("Trust Fund"));
    const qint64 general = addCharge(QStringLiteral("General Fund"));
    // The Records Unit is Cora's actual office, so her line carries " - ru" after her name.
    const qint64 other = addOffice("Records Unit", "ru", "Unit", "CHO");
    addToOrder("Santos", "Ana", "", trust);
    addToOrder("Cruz", "Cora", "Lim", general, "", other);
    addToOrder("Abad", "Ben", "", trust);
    addToOrder("Bato", "Dina", "", general);
    // Charge 0 makes Uy's line uncharged; the expected text puts it last, numbered 5, with no
    // heading of its own.
    addToOrder("Uy", "Eli", "", 0);
    const QStringList pages = printed();
    ASSERT_EQ(pages.size(), 1);
    const QString &text = pages[0];
    EXPECT_TRUE(text.contains(QLatin1String("The following are hereby hired as Job Order workers "
                                            "and shall be deployed")));
    // By charge description, then name; the worker's actual office after the name; lines not
    // charged yet last, without a heading.
    const QRegularExpression order(QStringLiteral(
        "\\(Charges: General Fund\\) 1\\. BATO, DINA 2\\. CRUZ, CORA L\\. - ru "
        "\\(Charges: Trust Fund\\) 3\\. ABAD, BEN 4\\. SANTOS, ANA 5\\. UY, ELI Thank you\\."));
    EXPECT_TRUE(order.match(text).hasMatch()) << text.toStdString();
    // Exactly two headings are expected: the uncharged line adds none.
    EXPECT_EQ(text.count(QLatin1String("(Charges:")), 2);
}

// The report's named queries may be on a grid: printing reads through their statements and
// leaves their parameters and rows as the grid had them.
TEST_F(DeploymentOrderPrint, PrintingLeavesTheReportQueriesOfTheGridsAlone)
{
    addToOrder("Santos", "Ana", "", addCharge(QStringLiteral("General Fund")));
    addToOrder("Uy", "Eli", "", 0);
    // Both report queries are pointed at a header that does not exist (header + 1000), which
    // leaves them with no rows. The checks after printing then show that printing neither reset
    // their parameter nor reloaded them with the order's rows.
    for (const char *name : {"DeploymentQuery", "Deploymentinner"}) {
        NamedQuery &query = con.catalogue().query(QLatin1String(name));
        query.setParam(QStringLiteral("deployment"), header + 1000);
        query.refresh(con);
        ASSERT_EQ(query.model()->rowCount(), 0) << name;
    }
    ASSERT_EQ(printed().size(), 1);
    for (const char *name : {"DeploymentQuery", "Deploymentinner"}) {
        NamedQuery &query = con.catalogue().query(QLatin1String(name));
        EXPECT_EQ(query.model()->rowCount(), 0) << name;
        EXPECT_EQ(query.param(QStringLiteral("deployment")).toLongLong(), header + 1000) << name;
    }
}

TEST_F(DeploymentOrderPrint, OfficeUnderAMainOfficeIsAddressedWithBoth)
{
    // main_office 'cmo' with shortname 'peso' gives the addressee "CMO/PESO". office_type
    // 'Division' replaces "Department" in both the heading and the paragraph.
    tdb.exec(QStringLiteral("UPDATE office SET main_office = 'cmo', shortname = 'peso', "
                            "office_type = 'Division' WHERE officeid = :o"),
             {{"o", health}});
    addToOrder("Santos", "Ana", "", addCharge(QStringLiteral("General Fund")));
    const QStringList pages = printed();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QLatin1String("Division Head CMO/PESO")))
        << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QLatin1String("in your respective Division effective")));
}

TEST_F(DeploymentOrderPrint, LongOrderCountsItsPagesAndSignsOnTheLastOnly)
{
    const qint64 general = addCharge(QStringLiteral("General Fund"));
    // 120 workers, Worker1000 to Worker1119, are enough for at least three pages; the last one
    // should be numbered 120.
    for (int i = 0; i < 120; ++i) {
        const QByteArray last = "Worker" + QByteArray::number(1000 + i);
        addToOrder(last.constData(), "Test", "", general);
    }
    const QStringList pages = printed();
    ASSERT_GE(pages.size(), 3);
    const int count = int(pages.size());
    int numbered = 0;
    for (int page = 0; page < count; ++page) {
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Page %1 of %2").arg(page + 1).arg(count)))
            << "page " << page + 1;
        // "Thank you." starts the closing and signature block, so it is expected on the last page
        // only; the city heading is expected on the first page only.
        EXPECT_EQ(pages[page].contains(QLatin1String("Thank you.")), page == count - 1);
        EXPECT_EQ(pages[page].contains(QLatin1String("CITY OF BRELOS")), page == 0);
        // This counts the numbered entries on every page, so a worker dropped or repeated at a
        // page break changes the total away from 120.
        numbered += int(pages[page].count(QRegularExpression(QStringLiteral("\\b\\d+\\. WORKER"))));
    }
    EXPECT_EQ(numbered, 120) << "every worker once";
    EXPECT_TRUE(pages.last().contains(QLatin1String("120. WORKER1119, TEST")));
}

TEST(DeploymentOrderText, ParagraphTakesTheSingularForOneLineAndEscapesItsValues)
{
    DeploymentOrderDocument d;
    // The &, < and > in the office type show that paragraph builds HTML: they come out as &amp;,
    // &lt; and &gt;, and the period is wrapped in <b>.
    d.officeType = QStringLiteral("Sales & <Service> Unit");
    d.dateFrom = QDate(2025, 1, 2);
    d.dateTo = QDate(2025, 6, 30);
    // Only the number of lines matters to the wording, so one or two default lines are enough to
    // switch between singular and plural.
    d.lines.resize(1);
    EXPECT_TRUE(DeploymentOrderReport::paragraph(d).contains(
        QLatin1String("The following is hereby hired as Job Order worker and shall be deployed "
                      "in your respective Sales &amp; &lt;Service&gt; Unit effective on "
                      "<b>January 02, 2025 - June 30, 2025.</b> Please cause")));
    d.lines.resize(2);
    EXPECT_TRUE(DeploymentOrderReport::paragraph(d).contains(
        QLatin1String("The following are hereby hired as Job Order workers and")));
}

// talvoro-admin pdf deployment-order NUMBER FILE renders the same order without a display.
TEST_F(DeploymentOrderPrint, AdminToolWritesTheOrderAsPdf)
{
    // The test needs the directory of the built tools from the environment; without it the test is
    // skipped rather than failed.
    if (qEnvironmentVariableIsEmpty("TALVORO_BIN_DIR"))
        GTEST_SKIP() << "run through ./talvoro test, which says where talvoro-admin is";
    addToOrder("Santos", "Ana", "Bautista", addCharge(QStringLiteral("General Fund")));
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("System_Control.ini"));
    IniFile settings;
    // The test database's connection settings are written into an ini file that the tool reads
    // through --config.
    SqlConfigFile::write(settings, tdb.config(), *QRandomGenerator::global());
    ASSERT_TRUE(settings.save(ini, true, nullptr));
    const QString pdf = dir.filePath(QStringLiteral("order.pdf"));

    QProcess p;
    p.start(qEnvironmentVariable("TALVORO_BIN_DIR") + QStringLiteral("/talvoro-admin"),
            {QStringLiteral("--config"), ini, QStringLiteral("pdf"),
             QStringLiteral("deployment-order"), QStringLiteral("mar-2000-12"), pdf});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // A build whose tool reports "unknown command" skips the test instead of failing it.
    if (err.contains(QLatin1String("unknown command")))
        GTEST_SKIP() << "talvoro-admin has no pdf command in this build";
    ASSERT_EQ(p.exitCode(), 0) << err.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList pages = pdfPages(file.readAll());
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QLatin1String("1. SANTOS, ANA B."))) << pages[0].toStdString();

    // The same output path is reused. A number with no order must make the tool exit with 1 and
    // name that number on standard error.
    p.start(qEnvironmentVariable("TALVORO_BIN_DIR") + QStringLiteral("/talvoro-admin"),
            {QStringLiteral("--config"), ini, QStringLiteral("pdf"),
             QStringLiteral("deployment-order"), QStringLiteral("Mar-2000-99"), pdf});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QLatin1String("Mar-2000-99")));
}

// Lines without a charge come last (the statement sorts them there) and print under no heading:
// no empty heading band, so no gap between them and the last charged line.
TEST(DeploymentOrderLayout, LinesWithoutAChargeFollowTheLastLineWithoutAHeadingBand)
{
    // none is a null QVariant, which stands for a line whose description, and so whose charge, is
    // NULL.
    const QVariant none;
    struct Case
    {
        const char *name;
        std::vector<QVariant> charges;
        int headings;
    };
    const Case cases[] = {
        {"two charges, then two without",
         {"General Fund", "General Fund", "Trust Fund", none, none},
         2},
        {"none charged", {none, none}, 0},
        {"all charged", {"General Fund", "Trust Fund"}, 2},
    };
    for (const Case &c : cases) {
        DeploymentOrderDocument d;
        d.number = QStringLiteral("Mar-2000-12");
        d.officeType = QStringLiteral("Department");
        d.shortname = QStringLiteral("cho");
        d.dateFrom = QDate(2000, 3, 1);
        d.dateTo = QDate(2000, 8, 31);
        // Each line carries only fullname and description. The lines are laid out in the order
        // given, so every case lists its charged lines first, as the statement would.
        for (size_t i = 0; i < c.charges.size(); ++i)
            d.lines.push_back({{QStringLiteral("fullname"), QStringLiteral("WORKER %1").arg(i)},
                               {QStringLiteral("description"), c.charges[i]}});
        const report::ReportLayout layout = DeploymentOrderReport::layout(d, QDate(2000, 2, 7));
        ASSERT_EQ(layout.pageCount(), 1) << c.name;
        std::vector<report::PlacedBand> flow;
        // Only heading and detail bands are kept, so page header, footer and closing bands are not
        // taken for gaps or headings.
        for (const report::PlacedBand &band : layout.pages[0].bands) {
            if (band.kind == report::BandKind::GroupHeader || band.kind == report::BandKind::Detail)
                flow.push_back(band);
        }
        int headings = 0;
        for (size_t i = 0; i < flow.size(); ++i) {
            if (flow[i].kind == report::BandKind::GroupHeader) {
                ++headings;
                // A heading must be followed by a line, and that line must have a charge; a
                // heading above an uncharged line fails the check.
                ASSERT_LT(i + 1, flow.size()) << c.name;
                EXPECT_FALSE(
                    d.lines[size_t(flow[i + 1].row)].value(QStringLiteral("description")).isNull())
                    << c.name << ": a heading above a line without a charge";
            } else if (i > 0) {
                // Each detail band's top must meet the previous band's bottom within 0.01, so an
                // empty heading band left before the uncharged lines would show up as a gap.
                EXPECT_NEAR(flow[i].rect.top(), flow[i - 1].rect.bottom(), 0.01)
                    << c.name << ": a gap above line " << flow[i].row;
            }
        }
        EXPECT_EQ(headings, c.headings) << c.name;
    }
}

} // namespace
