/*
 * Exercises DtrGenerator against the test database. prepare counts the workers due for a month and
 * the month's working days. generate writes one row per day of the month for each of those workers
 * and reports progress through a callback. The cases check who is skipped, that a second run finds
 * no one, the texts and times written on weekend, holiday and work days, and a bound on database
 * round trips.
 */
#include "dtr/DtrGenerator.h"
#include "DtrFixture.h"

namespace {

const QDate kMarch(2026, 3, 1);

class DtrGeneratorTest : public DtrFixture
{
protected:
    DtrGenerator generator{con};
};

TEST_F(DtrGeneratorTest, OneMonthPerWorkerAndASecondRunFindsNoOne)
{
    // Two overlapping contract lines still yield one month of 31 rows, not two.
    const qint64 twoLines = addWorker("Reyes", "Ana");
    addContract(twoLines, {2026, 1, 1}, {2026, 6, 30}, 10000);
    addContract(twoLines, {2026, 3, 1}, {2026, 3, 31}, 12000);
    const qint64 hasRows = addWorker("Cruz", "Ben");
    addContract(hasRows, {2026, 1, 1}, {2026, 6, 30}, 10000);
    // A single existing March row is enough to leave this worker out; the count below stays at
    // that one row.
    exec("INSERT INTO dtr_final(jo_employeeid, date_start, dayss) VALUES (:w, '2026-03-20', 20)",
         {{"w", hasRows}});
    // Monthly steps from 20 January: 20 January, 20 February; none falls in March.
    const qint64 missed = addWorker("Lim", "Cy");
    addContract(missed, {2026, 1, 20}, {2026, 3, 10}, 10000);

    // 22 is the number of weekdays in March 2026, and mydate1 is the month's last day.
    const GeneratorMonth m = generator.prepare(kMarch);
    EXPECT_EQ(m.totalgen, 1);
    EXPECT_EQ(m.work_setdays1, 22);
    EXPECT_EQ(m.mydate1, QDate(2026, 3, 31));

    QList<QPair<int, int>> steps;
    const int before = con.roundTrips();
    const GeneratorResult r = generator.generate(kMarch, [&](int done, int total) {
        steps.append({done, total});
    });
    // At most 10 round trips while 31 rows are written, so the days cannot go in as one statement
    // per row.
    EXPECT_LE(con.roundTrips() - before, 10);
    EXPECT_EQ(r.workers, 1);
    EXPECT_EQ(r.rows, 31);
    EXPECT_EQ(steps.last(), qMakePair(1, 1));
    EXPECT_EQ(scalar("SELECT count(*) FROM dtr_final WHERE jo_employeeid = :w", {{"w", twoLines}})
                  .toInt(),
              31);
    EXPECT_EQ(scalar("SELECT count(*) FROM dtr_final WHERE jo_employeeid IN (:a, :b)",
                     {{"a", hasRows}, {"b", missed}})
                  .toInt(),
              1);

    // With the rows in place, the same month finds no one to generate.
    EXPECT_EQ(generator.prepare(kMarch).totalgen, 0);
    EXPECT_EQ(generator.generate(kMarch).workers, 0);
}

TEST_F(DtrGeneratorTest, DayTextsAndTimeWindows)
{
    addHoliday({2026, 3, 7});  // Saturday
    addHoliday({2026, 3, 8});  // Sunday
    addHoliday({2026, 3, 11}); // Wednesday
    const qint64 w = addWorker();
    addContract(w, {2026, 3, 1}, {2026, 3, 31}, 10000);
    // Only the Wednesday holiday removes a working day, so 22 weekdays less one gives 21. The
    // holidays on the weekend change only the day text.
    EXPECT_EQ(generator.prepare(kMarch).work_setdays1, 21);
    generator.generate(kMarch);
    // Weekend names come from PostgreSQL's 'Day' format, which pads to nine characters; that is
    // why 'Saturday ' and 'Sunday   ' carry trailing spaces. A weekend holiday shows the unpadded
    // name with '/Holiday'.
    const struct
    {
        int day;
        const char *display_sch, *display_sch1;
        int worked;
    } cases[] = {
        {7, "Saturday/Holiday", "- - : - -", 0},
        {8, "Sunday/Holiday", "- - : - -", 0},
        {11, "Holiday", "- - : - -", 0},
        {14, "Saturday ", "- - : - -", 0},
        {15, "Sunday   ", "- - : - -", 0},
        {16, "08:00 AM - 12:00 PM", "01:00 PM - 05:00 PM", 1},
    };
    for (const auto &c : cases) {
        const QDate d(2026, 3, c.day);
        SCOPED_TRACE(c.day);
        EXPECT_EQ(day(w, d, "display_sch").toString(), QLatin1String(c.display_sch));
        EXPECT_EQ(day(w, d, "display_sch1").toString(), QLatin1String(c.display_sch1));
        EXPECT_EQ(day(w, d, "final_workdays").toInt(), c.worked);
        EXPECT_EQ(day(w, d, "work_days").toInt(), c.worked);
        EXPECT_EQ(day(w, d, "date_starts").isNull(), c.worked == 0);
        // Each checked day starts with dtr_data 0.
        EXPECT_EQ(day(w, d, "dtr_data").toInt(), 0);
    }
    // No generated day is late or early.
    EXPECT_EQ(scalar("SELECT count(*) FROM dtr_final WHERE final_workdays = 1 AND NOT ("
                     "date_startsfinal::time > '07:30' AND date_startsfinal::time <= '08:00' AND "
                     "date_endfinal::time >= '12:00' AND date_endfinal::time < '12:10' AND "
                     "date_start1final::time > '12:25' AND date_start1final::time <= '13:00' AND "
                     "date_end1final::time >= '17:00' AND date_end1final::time < '17:15' AND "
                     "date_starts::time = '08:00' AND date_end1::time = '17:00')")
                  .toInt(),
              0);
    EXPECT_EQ(scalar("SELECT count(*) FROM dtr_final WHERE final_workdays = 1").toInt(), 21);
}

} // namespace
