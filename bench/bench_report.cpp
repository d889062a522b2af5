// Rendering of a long payroll document: 1,000 rows on 8.5 x 13 in landscape, groups of 12 with
// page totals, 31 day marks per row, a watermark and "page x of y", laid out and written as PDF.
// Prints the median of several runs and the peak memory of the process.
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace report;

namespace {

constexpr int kRows = 1000;
constexpr int kRuns = 5;

// Every row marks 27 of its 31 days: day % 7 is zero for days 7, 14, 21 and 28, and those four
// cells are left empty.
MapRows payrollRows()
{
    MapRows rows;
    for (int i = 0; i < kRows; ++i) {
        QVariantMap row{{"fullname", QStringLiteral("DELA CRUZ, JUAN %1 P.").arg(i)},
                        {"num_worked", 22},
                        {"rate_month", 12000 + i},
                        {"gross_pay", 6000.5 + i},
                        {"sss", 250},
                        {"pag_ibig", 100},
                        {"medicare", 150.25},
                        {"net_pay", 5500.25 + i}};
        for (int day = 1; day <= 31; ++day)
            row.insert(QStringLiteral("as_%1").arg(day), day % 7 ? "X" : "");
        rows.append(row);
    }
    return rows;
}

Report payrollDocument()
{
    Report r;
    // mm(6.35) is a quarter-inch margin on every side.
    r.page = PageSetup(Paper::LongBond, Orientation::Landscape).margins(mm(6.35));
    r.title = QStringLiteral("Time Book and Payroll");
    r.font = Font::sans(7);
    r.pageHeader.setHeight(40);
    r.pageHeader.text(0, 0, 0, 14, "Time Book And Payroll For Job Order Workers").bold().size(11);
    r.pageHeader.text(0, 0, 0, 12, pageXofY()).right();
    r.columnHeader.setHeight(24);
    const std::pair<qreal, const char *> heads[] = {
        {0, "No"},      {20, "Name"}, {420, "Days"},     {480, "Rate"},
        {540, "Gross"}, {600, "SSS"}, {660, "Pag-ibig"}, {720, "Net Pay"}};
    // The TIME ROLL heading spans x 160 to 416, exactly over the 16 day columns of 16 points each
    // laid out below.
    r.columnHeader.text(160, 0, 256, 24, "TIME ROLL").frame().center().middle();
    for (size_t i = 0; i < std::size(heads); ++i) {
        // Widths are 20 for No, 140 for Name and 60 for the rest, so each heading sits over the
        // detail cell at the same x.
        const qreal width = i == 0 ? 20 : i == 1 ? 140 : 60;
        r.columnHeader.text(heads[i].first, 0, width, 24, heads[i].second)
            .frame()
            .center()
            .middle();
    }
    r.detail.setHeight(22);
    r.detail.text(0, 0, 20, 22, rowNumber("%1.")).frame().stretch();
    r.detail.field(20, 0, 140, 22, "fullname").wrap().frame().pad(1).stretch();
    for (int day = 1; day <= 31; ++day) {
        // Days are laid out in two rows of 11-point-high cells: days 1 to 16 on top, days 17 to 31
        // below. For example, day 20 has x = 160 + 3 × 16 = 208 and y = 11.
        const qreal x = 160 + ((day - 1) % 16) * 16;
        const qreal y = day <= 16 ? 0 : 11;
        r.detail.field(x, y, 16, 11, QStringLiteral("as_%1").arg(day)).center().frame();
    }
    const char *amounts[] = {"num_worked", "rate_month", "gross_pay", "sss", "pag_ibig", "net_pay"};
    // Six amount cells start at 420, each 60 wide, so net_pay falls at 720 under the Net Pay
    // heading. medicare is filled in the rows but never shown.
    for (int i = 0; i < 6; ++i)
        r.detail.field(420 + i * 60, 0, 60, 22, amounts[i], formats::number())
            .right()
            .pad(2)
            .frame();
    // A group footer with its own totals follows every 12 detail rows.
    r.groupEvery(12);
    r.groupFooter.setHeight(14).text(300, 0, 120, 14, "PAGE TOTAL").bold();
    r.groupFooter.text(540, 0, 60, 14, sum("gross_pay", Scope::Group)).right().pad(2);
    r.groupFooter.text(720, 0, 60, 14, sum("net_pay", Scope::Group)).right().pad(2);
    r.summary.setHeight(16).text(300, 0, 120, 14, "GRAND TOTAL").bold();
    r.summary.text(720, 0, 60, 14, sum("net_pay", Scope::Report)).right().pad(2);
    r.pageFooter.setHeight(60);
    r.pageFooter
        .text(0, 0, 300, 40,
              "1. I HEREBY CERTIFY that each person whose name appears on this roll "
              "rendered services as indicated and for the time started.")
        .wrap(false)
        .justify();
    r.pageFooter.text(0, 44, 300, 12, "HEAD OF OFFICE").bold().visibleWhen(onFirstAndLastPage());
    r.watermark("SYSTEM COPY");
    return r;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const MapRows rows = payrollRows();
    const Report document = payrollDocument();
    std::vector<double> layoutSeconds;
    std::vector<double> totalSeconds;
    int pages = 0;
    qsizetype bytes = 0;
    // The timer is never restarted, so each total time includes that run's layout.
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        const ReportLayout layout = document.layout(rows);
        layoutSeconds.push_back(timer.nsecsElapsed() / 1e9);
        const QByteArray pdf = toPdf(layout);
        totalSeconds.push_back(timer.nsecsElapsed() / 1e9);
        pages = layout.pageCount();
        bytes = pdf.size();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("report: %d-row payroll to PDF (%d pages, %lld KB): median %.3f s of %d runs "
                "(layout %.3f s) (goal: < 1 s)\n",
                kRows, pages, static_cast<long long>(bytes / 1024), median(totalSeconds), kRuns,
                median(layoutSeconds));
    // ru_maxrss is in kilobytes, so dividing by 1024 prints megabytes.
    std::printf("report: peak memory %.0f MB (goal: < 200 MB)\n", usage.ru_maxrss / 1024.0);
    return 0;
}
