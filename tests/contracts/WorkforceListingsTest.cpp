/*
 * Checks the workforce listings built from contract lines. For a chosen period the listings give
 * the workers under each charge with their totals, the employee count, the office listing and the
 * active-status text, and an as-of wording of a period. The fixture seeds three workers on one
 * order and one batch. Each test picks a period through choose, which runs choosePeriod and then
 * data on a fresh listings object. One test checks that two SQL forms of the office statements, an
 * overlap test and a day-by-day expansion, return the same rows.
 */
#include "ContractFixture.h"
#include "QtPrinters.h"

#include "contracts/ListingSql.h"
#include "contracts/WorkforceListings.h"

namespace {

// A 2025-01-15..02-10 @ 12,000 and B 01-01..06-30 @ 15,500.50 under one charge, C 01-31..04-30
// @ 10,000 under another.
class WorkforceListingsTest : public ContractFixture
{
protected:
    // Every worker and the order and batch are under the health office. C alone is given the
    // engineering office as a second office, which the office listing uses instead of the order's
    // office.
    void SetUp() override
    {
        ContractFixture::SetUp();
        const qint64 health = addOffice("City Health Office", "CHO");
        const qint64 engineering = addOffice("City Engineering Office", "CEO");
        const qint64 general = addCharge("General Fund");
        const qint64 special = addCharge("Special Fund");
        const qint64 a = addWorker("Alba", "Ana", health);
        const qint64 b = addWorker("Bravo", "Ben", health);
        const qint64 c = addWorker("Cruz", "Cora", health, engineering);
        const qint64 order = addOrder("Jan-2025-1", health);
        const qint64 batch = addBatch("2025-1", health);
        // Each contract line gets its own deployment under the one order, with the same dates and
        // charge, so the deployment and the batch line agree.
        const auto line = [&](qint64 w, QDate from, QDate to, double rate, qint64 charge) {
            addLine(batch, w, health, from, to, rate, charge,
                    addDeployment(order, w, from, to, charge));
        };
        line(a, QDate(2025, 1, 15), QDate(2025, 2, 10), 12000, general);
        line(b, QDate(2025, 1, 1), QDate(2025, 6, 30), 15500.50, general);
        line(c, QDate(2025, 1, 31), QDate(2025, 4, 30), 10000, special);
    }

    // A new listings object on each call, so a period chosen in one case cannot carry over to the
    // next.
    WorkforceListings::Data choose(const QDate &from, const QDate &to)
    {
        WorkforceListings listings(con);
        return listings.data(listings.choosePeriod(from, to));
    }
    // Doubles are printed with two decimals so totals compare as text such as 27500.50 without
    // float noise; any other value uses its plain string form.
    static QStringList column(const std::vector<QVariantMap> &rows, const char *name)
    {
        QStringList out;
        for (const QVariantMap &row : rows) {
            const QVariant v = row.value(QLatin1String(name));
            out.append(v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2)
                                                       : v.toString());
        }
        return out;
    }
};

TEST_F(WorkforceListingsTest, PeriodsGiveTheListedWorkersAndTotals)
{
    struct Case
    {
        QDate from, to;
        QStringList charging; // "charge:worker" in print order
        QStringList totals;
        int employees;
        QStringList office;
        QStringList active;
    };
    const QString jan = QStringLiteral("Jan - Jan 2025");
    // Totals are rate times the months each worker is listed. January gives 12,000 + 15,500.50 =
    // 27,500.50 under General Fund and 10,000 under Special Fund, for a grand total of 37,500.50.
    // January to March gives 12,000 + 3 × 15,500.50 = 58,501.50 and 3 × 10,000 = 30,000. A's
    // contract ends Feb 10, so A is not listed for February, yet the February office listing still
    // names A because the contract overlaps that month.
    const Case cases[] = {
        {{2025, 1, 1},
         {2025, 1, 31},
         {"General Fund:ALBA, ANA ", "General Fund:BRAVO, BEN ", "Special Fund:CRUZ, CORA "},
         {"27500.50", "10000.00", "37500.50"},
         3,
         {"ALBA, ANA ", "BRAVO, BEN ", "CRUZ, CORA "},
         {"ALBA, ANA |" + jan, "BRAVO, BEN |" + jan, "CRUZ, CORA |" + jan}},
        {{2025, 2, 1},
         {2025, 2, 28},
         {"General Fund:BRAVO, BEN ", "Special Fund:CRUZ, CORA "},
         {"15500.50", "10000.00", "25500.50"},
         2,
         {"ALBA, ANA ", "BRAVO, BEN ", "CRUZ, CORA "},
         {"BRAVO, BEN |Feb - Feb 2025", "CRUZ, CORA |Feb - Feb 2025"}},
        {{2025, 1, 1},
         {2025, 3, 31},
         {"General Fund:ALBA, ANA ", "General Fund:BRAVO, BEN ", "Special Fund:CRUZ, CORA "},
         {"58501.50", "30000.00", "88501.50"},
         3,
         {"ALBA, ANA ", "BRAVO, BEN ", "CRUZ, CORA "},
         {"ALBA, ANA |" + jan, "BRAVO, BEN |Jan - Mar 2025", "CRUZ, CORA |Jan - Mar 2025"}},
        // C's anniversaries are Jan 31, Feb 28, Mar 28, Apr 28.
        {{2025, 3, 29}, {2025, 3, 31}, {}, {}, 0, {"BRAVO, BEN ", "CRUZ, CORA "}, {}},
    };
    // In the last case no listed month falls within the three days, so workers, totals and active
    // are empty and the count is 0. The office listing still names B and C, whose contracts cover
    // those days.
    for (const Case &c : cases) {
        const auto d = choose(c.from, c.to);
        const QString period = c.from.toString(Qt::ISODate);
        // Worker rows are compared unsorted because print order matters; office and active rows
        // are sorted first because only their contents are checked.
        QStringList charging;
        for (const QVariantMap &row : d.workers)
            charging.append(row.value("description").toString() + ":" +
                            row.value("fullname").toString());
        EXPECT_EQ(charging, c.charging) << period.toStdString();
        EXPECT_EQ(column(d.totals, "totals"), c.totals) << period.toStdString();
        // The last totals row is the grand total; it is checked only when totals exist, since an
        // empty period gives no rows at all.
        if (!d.totals.empty()) {
            EXPECT_EQ(d.totals.back().value("description").toString(), "GRAND TOTAL : ");
        }
        EXPECT_EQ(d.employees, c.employees) << period.toStdString();
        QStringList office = column(d.officeRows, "fullname");
        office.sort();
        EXPECT_EQ(office, c.office) << period.toStdString();
        QStringList active;
        for (const QVariantMap &row : d.active)
            active.append(row.value("fullname").toString() + "|" +
                          row.value("status_appointment").toString());
        active.sort();
        EXPECT_EQ(active, c.active) << period.toStdString();
    }
}

TEST_F(WorkforceListingsTest, OfficeListingUsesTheActualOfficeElseTheOrdersOffice)
{
    // C appears under its own engineering office, while A and B fall back to the order's health
    // office.
    const auto d = choose(QDate(2025, 1, 1), QDate(2025, 1, 31));
    EXPECT_EQ(column(d.offices, "officenames"),
              (QStringList{"City Engineering Office", "City Health Office"}));
    QStringList pairs;
    for (const QVariantMap &row : d.officeRows)
        pairs.append(row.value("officenames").toString() + ":" + row.value("fullname").toString());
    EXPECT_EQ(pairs,
              (QStringList{"City Engineering Office:CRUZ, CORA ", "City Health Office:ALBA, ANA ",
                           "City Health Office:BRAVO, BEN "}));
}

TEST_F(WorkforceListingsTest, OverlapTestListsTheSameRowsAsTheDayByDayForm)
{
    // Edges: a period touching a contract's first or last day, one inside it, one past all.
    const std::pair<QDate, QDate> periods[] = {
        {{2025, 2, 10}, {2025, 2, 10}}, {{2025, 1, 1}, {2025, 1, 1}},
        {{2024, 12, 1}, {2025, 1, 14}}, {{2025, 2, 11}, {2025, 3, 1}},
        {{2025, 7, 1}, {2025, 12, 31}}, {{2025, 3, 1}, {2025, 2, 1}}};
    // Only the first two columns of each row are compared. The last period is reversed, and both
    // forms must agree on it as well.
    for (const QString &name : {QStringLiteral("JObyOffice"), QStringLiteral("JObyOffice1")}) {
        for (const auto &[from, to] : periods) {
            const QVariantMap values{{"date1", from}, {"date2", to}};
            const auto read = [&](ListingSql::DayTest test) {
                QSqlQuery q = con.exec(ListingSql::statement(name, test), values);
                QStringList rows;
                while (q.next())
                    rows.append(q.value(0).toString() + "|" + q.value(1).toString());
                return rows;
            };
            EXPECT_EQ(read(ListingSql::DayTest::Overlap), read(ListingSql::DayTest::ExpandDays))
                << name.toStdString() << " " << from.toString(Qt::ISODate).toStdString();
        }
    }
}

TEST_F(WorkforceListingsTest, AsOfTextsAndAPeriodNeverChosen)
{
    WorkforceListings listings(con);
    // The text collapses to one month with a day range only when both ends share month and year.
    // It names the year once when only the year is shared, and gives both full dates when the
    // years differ.
    EXPECT_EQ(listings.asOf({2025, 1, 1}, {2025, 1, 31}), "January 01 - 31, 2025");
    EXPECT_EQ(listings.asOf({2025, 1, 15}, {2025, 2, 10}), "January 15 to February 10, 2025");
    EXPECT_EQ(listings.asOf({2024, 1, 1}, {2025, 1, 31}), "January 01, 2024 to January 31, 2025");
    EXPECT_EQ(listings.asOf({2024, 1, 1}, {2025, 1, 20}), "January 01, 2024 to January 20, 2025")
        << "one month of two years is not one month";
    // A pair of default dates stands for a period never chosen; every list and the as-of text stay
    // empty.
    const auto d = choose({}, {});
    EXPECT_TRUE(d.workers.empty() && d.totals.empty() && d.officeRows.empty() && d.active.empty());
    EXPECT_TRUE(d.asOf.isEmpty());
}

} // namespace
