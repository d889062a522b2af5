/*
 * Checks the documents that go with a payroll: the support data behind the summary, the summary
 * layout, the obligation request and the daily time records. SetUp builds one office and charge
 * with two contracts and three workers, but no contract lines. record() writes a finished
 * whole-month record of 6000 gross, sets its deductions and makes net 6000 less them. body() joins
 * the texts of every page, so the checks ignore page breaks.
 */
#include "PayrollFixture.h"
#include "QtPrinters.h"

#include "core/Money.h"
#include "payroll/PayrollCompanionDocuments.h"

namespace {

using namespace PayrollCompanionDocuments;
using report::ReportLayout;

class PayrollCompanion : public PayrollFixture
{
protected:
    void SetUp() override
    {
        PayrollFixture::SetUp();
        health = addOffice("City Health Office", "CHO");
        charge = addCharge("General Fund", health);
        first = addContract(QStringLiteral("%1-1").arg(year()), health);
        second = addContract(QStringLiteral("%1-2").arg(year()), health);
        ana = addWorker("Santos", "Ana", health);
        ben = addWorker("Reyes", "Ben", health);
        carl = addWorker("Abad", "Carl", health);
    }
    qint64 record(qint64 worker, qint64 contract, double sss, double medicare, double bir)
    {
        // Modes 0 gives the whole-month period "January 01 - 31" checked below.
        const qint64 id = addRecord({worker, contract, month(1), 0, 1, 6000, 6000});
        tdb.exec("UPDATE dtr_payroll SET sss = :s, medicare = :m, bir_deduct = :b, net_pay = "
                 "6000 - :s - :m - :b WHERE dtr_payrollid = :r",
                 {{"s", sss}, {"m", medicare}, {"b", bir}, {"r", id}});
        return id;
    }
    QStringList body(const ReportLayout &layout) const
    {
        QStringList texts;
        for (int page = 0; page < layout.pageCount(); ++page)
            texts += layout.texts(page);
        return texts;
    }

    qint64 health = 0, charge = 0, first = 0, second = 0, ana = 0, ben = 0, carl = 0;
};

TEST_F(PayrollCompanion, SummaryFootsWithLessAndOnlyNonZeroDeductionLines)
{
    // Ana and Ben share the first contract and Carl is alone on the second. Ana has SSS 100 and
    // medicare 50; Carl has withholding 600.
    const qint64 payroll = addPayroll(number(1), charge, month(1), 1, 0,
                                      {record(ana, first, 100, 50, 0), record(ben, first, 0, 0, 0),
                                       record(carl, second, 0, 0, 600)});
    const Support s = support(con, payroll);
    ASSERT_EQ(s.contracts.size(), 2);
    // Ben's contract is labeled REYES, and Reyes sorts ahead of Santos on that contract. The list
    // puts ABAD first.
    EXPECT_EQ(s.contracts.at(0).label, QStringLiteral("ABAD, CARL D. ET AL."));
    EXPECT_EQ(s.contracts.at(1).label, QStringLiteral("REYES, BEN D. ET AL."));
    // Amounts are in centavos: three records of 6000.00 give 1800000.
    EXPECT_EQ(s.contracts.at(0).amount + s.contracts.at(1).amount, 1800000);
    EXPECT_EQ(s.sss.size(), 1) << "a contract without SSS has no SSS line";
    EXPECT_EQ(s.sss.value(0).label, QStringLiteral("REYES, BEN D. ET AL. - - - - SSS"));
    EXPECT_EQ(s.withholding.size(), 1);
    // Ana's medicare 50 becomes the single Philhealth line.
    EXPECT_EQ(s.philhealth.size(), 1);
    EXPECT_TRUE(s.pagIbig.isEmpty());
    // amounts is net of deductions and amounts_noless is the gross. In pesos that is 18000 − (100
    // + 50 + 600) = 17250.
    EXPECT_EQ(s.amounts + s.deductions, s.amounts_noless);
    EXPECT_EQ(s.period, QStringLiteral("January 01 - 31, %1").arg(year()));

    const QStringList texts = body(summary(s));
    // "Less" heads the deduction lines once, and the summary ends in a single TOTAL.
    EXPECT_EQ(texts.count("Less"), 1);
    EXPECT_EQ(texts.count("TOTAL"), 1);
    EXPECT_TRUE(texts.contains(Money::format(s.amounts)));
    EXPECT_TRUE(texts.contains("REYES, BEN D. ET AL. - - - - Philhealth"));
    // The Withholding line of Carl's contract is placed ahead of the SSS line of Ben's.
    EXPECT_LT(texts.indexOf("ABAD, CARL D. ET AL. - - - - Withholding Tax"),
              texts.indexOf("REYES, BEN D. ET AL. - - - - SSS"));
}

TEST_F(PayrollCompanion, SummaryWithoutDeductionsHasNoLess)
{
    const qint64 payroll =
        addPayroll(number(1), charge, month(1), 1, 0, {record(ana, first, 0, 0, 0)});
    const QStringList texts = body(summary(support(con, payroll)));
    EXPECT_EQ(texts.count("Less"), 0);
    // With no deductions there are no labeled deduction lines either.
    EXPECT_EQ(texts.filter(" - - - - ").size(), 0);
}

TEST_F(PayrollCompanion, ObligationRequestWordingAndAmountBeforeDeductions)
{
    const qint64 payroll =
        addPayroll(number(1), charge, month(1), 1, 0, {record(ana, first, 100, 0, 600)});
    const Support s = support(con, payroll);
    // The printed amount is the 6,000.00 gross, not the 5,300.00 net. Passing false gives the
    // salaries wording and true the honorarium wording.
    const QString salaries = body(obligationRequest(s, false)).join("\n");
    EXPECT_TRUE(salaries.contains("To obligation of salaries for the services renderd for the "
                                  "months of January 01 - 31"));
    EXPECT_TRUE(salaries.contains("6,000.00"));
    EXPECT_TRUE(
        body(obligationRequest(s, true)).join("\n").contains("To obligation of honorarium"));
}

TEST_F(PayrollCompanion, DailyTimeRecordsTwoToASheetMarkedSystemCopy)
{
    QList<qint64> records;
    for (qint64 worker : {ana, ben, carl}) {
        const qint64 r = record(worker, first, 0, 0, 0);
        // Writes one dtr_final row for each January day, tied to the record through dtr_data. ISO
        // days 6 and 7 carry 0 workdays, and every start time is 07:55.
        tdb.exec("INSERT INTO dtr_final(jo_employeeid, date_start, dayss, dtr_data, "
                 "final_workdays, display_sch, date_startsfinal) SELECT :w, d::date, "
                 "EXTRACT(day FROM d)::int, :r, CASE WHEN EXTRACT(isodow FROM d) > 5 THEN 0 ELSE "
                 "1 END, 'SATURDAY/SUNDAY', d + interval '7 hours 55 minutes' FROM "
                 "generate_series(make_date(:y,1,1), make_date(:y,1,31), interval '1 day') d",
                 {{"w", worker}, {"r", r}, {"y", year()}});
        records.append(r);
    }
    const qint64 payroll = addPayroll(number(1), charge, month(1), 1, 0, records);
    const ReportLayout layout = dtr(con, payroll);
    // Three sheets at two per page need two pages, and the second holds one.
    ASSERT_EQ(layout.pageCount(), 2);
    EXPECT_EQ(layout.texts(0).count("DAILY TIME RECORD"), 2);
    EXPECT_EQ(layout.texts(0).count("SYSTEM COPY"), 2);
    EXPECT_EQ(layout.texts(1).count("DAILY TIME RECORD"), 1);
    EXPECT_TRUE(layout.texts(0).contains("07:55 AM"));
    EXPECT_TRUE(layout.texts(0).contains("SATURDAY/SUNDAY"));
    EXPECT_TRUE(layout.texts(0).contains("For the month of January"));
}

} // namespace
