/*
 * Runs the schedule subcommands of the admin tool. The first word is checked against a fixed list
 * before anything is parsed, and the remaining words become an Options value through read(). Only
 * then is the database opened and the worker's row looked up, after which run() hands the work to
 * IndividualSchedules or ShiftAssignment. Setup, pick, reset and commit print one plain line;
 * show, months and status print JSON built by hand, with json() escaping each text. Every failure
 * is turned into an exit code: 2 for usage, 1 for settings, database or an unknown worker, and 3
 * for a refused action.
 */
#include "admin/ScheduleCommands.h"

#include "db/DataCon.h"
#include "db/SqlConfig.h"
#include "schedules/IndividualSchedules.h"
#include "schedules/ScheduleRefused.h"
#include "schedules/ShiftAssignment.h"
#include "schedules/WorkingDays.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSqlQuery>

namespace {

// Printed on out for --help and on err after any usage error, so it must stay in step with the
// subs list and the options added in scheduleCommand.
const char kUsage[] =
    "usage: talvoro-admin schedule setup  --worker ID --month YYYY-MM\n"
    "       talvoro-admin schedule pick   --worker ID --date YYYY-MM-DD --shift DUTY_SCHID "
    "[--second]\n"
    "       talvoro-admin schedule reset  --worker ID --date YYYY-MM-DD\n"
    "       talvoro-admin schedule commit --worker ID --month YYYY-MM [--seed N]\n"
    "       talvoro-admin schedule show   --worker ID --month YYYY-MM [--committed]\n"
    "       talvoro-admin schedule months --worker ID\n"
    "       talvoro-admin schedule status --worker ID\n";

// Thrown only while the words are checked, and caught in scheduleCommand, which turns it into exit
// code 2 before any database work starts.
struct UsageError
{
    QString message;
};

// The values of the options, checked for their form.
struct Options
{
    // Filled by read(); a field that the chosen subcommand does not ask for keeps its default
    // here, for example month stays a null QDate for pick.
    qint64 worker = 0;
    QDate month; // first day
    QDate date;
    qint64 shift = 0;
    // Empty unless --seed was given; it is read for any subcommand, but only commit passes it on.
    std::optional<qint64> seed;
    bool second = false;
    bool committed = false;
};

// A missing or non-numeric value fails toLongLong, so "--worker abc" or "--worker 12x" both end in
// a UsageError naming the option.
qint64 number(const QCommandLineParser &p, const char *name)
{
    bool ok = false;
    const qint64 value = p.value(QLatin1String(name)).toLongLong(&ok);
    if (!ok)
        throw UsageError{QStringLiteral("--%1 needs a whole number").arg(QLatin1String(name))};
    return value;
}

// Checks the options each subcommand needs and converts them in one pass; the first problem
// throws, so only one message is ever shown.
Options read(const QCommandLineParser &p, const QString &sub)
{
    Options o;
    // Throws on the first missing option, so "show" without --worker reports the worker and never
    // reaches the month check.
    const auto needs = [&](const char *name) {
        if (!p.isSet(QLatin1String(name)))
            throw UsageError{QStringLiteral("%1 needs --%2").arg(sub, QLatin1String(name))};
    };
    needs("worker");
    o.worker = number(p, "worker");
    if (sub == QLatin1String("setup") || sub == QLatin1String("commit") ||
        sub == QLatin1String("show")) {
        needs("month");
        // Appending "-01" turns "2024-03" into "2024-03-01", which makes month the first day; a
        // month such as "2024-13" gives an invalid date and a UsageError.
        o.month = QDate::fromString(p.value(QStringLiteral("month")) + QStringLiteral("-01"),
                                    QStringLiteral("yyyy-MM-dd"));
        if (!o.month.isValid())
            throw UsageError{QStringLiteral("--month must be YYYY-MM")};
    }
    if (sub == QLatin1String("pick") || sub == QLatin1String("reset")) {
        needs("date");
        o.date = QDate::fromString(p.value(QStringLiteral("date")), QStringLiteral("yyyy-MM-dd"));
        if (!o.date.isValid())
            throw UsageError{QStringLiteral("--date must be YYYY-MM-DD")};
    }
    if (sub == QLatin1String("pick")) {
        needs("shift");
        o.shift = number(p, "shift");
    }
    // These three are read for every subcommand even where they have no effect, so a stray
    // --second on commit is accepted silently.
    if (p.isSet(QStringLiteral("seed")))
        o.seed = number(p, "seed");
    o.second = p.isSet(QStringLiteral("second"));
    o.committed = p.isSet(QStringLiteral("committed"));
    return o;
}

// Serialises text as a one-element JSON array and cuts off the brackets to get an escaped JSON
// string: the text a"b becomes ["a\"b"], and the middle part "a\"b" is returned with its quotes.
QString json(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Empty times are written as the JSON literal null rather than as an empty string, and others keep
// minute precision only.
QString jsonOrNull(const QDateTime &moment)
{
    return moment.isNull() ? QStringLiteral("null")
                           : json(moment.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

// An empty text is written as null, which includes a missing entry in the finals list, since
// QStringList::value returns an empty string past the end.
QString jsonText(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("null") : json(text);
}

// Writes one day as a JSON object on a single line; the four final times are added only when
// finals is given, which happens only for committed days.
QString dayJson(const DaySlot &s, const QStringList &finals = {})
{
    QString line =
        QStringLiteral("{\"day\": %1, \"date\": %2, \"display_sch\": %3, "
                       "\"display_sch1\": %4, \"date_starts\": %5, \"date_end\": %6, "
                       "\"date_start1\": %7, \"date_end1\": %8, \"work_days\": %9, ")
            .arg(QString::number(s.dayss), json(s.date.toString(Qt::ISODate)), json(s.display_sch),
                 json(s.display_sch1), jsonOrNull(s.date_starts), jsonOrNull(s.date_end),
                 jsonOrNull(s.date_start1), jsonOrNull(s.date_end1), QString::number(s.work_days));
    line += QStringLiteral("\"group_days\": %1, \"final_workdays\": %2")
                .arg(s.group_days)
                .arg(s.final_workdays);
    // finals is read by position: 0 start, 1 end, 2 second start, 3 second end, matching the key
    // order in the template.
    if (!finals.isEmpty()) {
        line += QStringLiteral(", \"date_startsfinal\": %1, \"date_endfinal\": %2, "
                               "\"date_start1final\": %3, \"date_end1final\": %4")
                    .arg(jsonText(finals.value(0)), jsonText(finals.value(1)),
                         jsonText(finals.value(2)), jsonText(finals.value(3)));
    }
    return line + QLatin1Char('}');
}

// Writes the row carried into the following month, or null when there is none.
QString carryJson(const std::optional<CarryOver> &c)
{
    if (!c)
        return QStringLiteral("null");
    return QStringLiteral("{\"date_start\": %1, \"date_end\": %2, \"display_sch\": %3, "
                          "\"temp_status\": %4, \"final_stat\": %5, \"final_workdays\": %6}")
        .arg(json(c->date_start.toString(Qt::ISODate)), jsonOrNull(c->date_end),
             json(c->display_sch), QString::number(c->temp_status), QString::number(c->final_stat),
             QString::number(c->final_workdays));
}

// The committed view sums final_workdays over the committed rows, while the working view takes the
// plan's own scheduled count, so both report "scheduled" in the same JSON shape.
int show(TDataCon &con, const Options &o, QTextStream &out)
{
    IndividualSchedules schedules(con);
    QStringList lines;
    int scheduled = 0;
    if (o.committed) {
        for (const CommittedDay &d : schedules.committedDays(o.worker, o.month)) {
            lines.append(dayJson(d.slot, d.finalTexts));
            scheduled += d.slot.final_workdays;
        }
    } else {
        const MonthPlan plan = schedules.db_tmpedit(o.worker);
        // The working slots hold a single month; asking for any other month is refused with exit
        // code 3 instead of showing the wrong days.
        if (plan.month != o.month)
            throw ScheduleRefused(QStringLiteral("The slots do not hold %1.")
                                      .arg(o.month.toString(QStringLiteral("yyyy-MM"))));
        for (const DaySlot &s : plan.days)
            lines.append(dayJson(s));
        // The count is held as text, and trimmed first; a text that is not a number gives 0.
        scheduled = plan.counts.scheduled.trimmed().toInt();
    }
    // The working days run from the first to the last day of the month: for 2024-02 that is
    // 2024-02-01 to 2024-03-01 minus one day, which is 2024-02-29. The carry-over printed is the
    // one for the month after.
    out << "{\"worker\": " << o.worker
        << ", \"month\": " << json(o.month.toString(QStringLiteral("yyyy-MM")))
        << ", \"working_days\": "
        << WorkingDays::count(con, o.month, o.month.addMonths(1).addDays(-1))
        << ", \"scheduled\": " << scheduled
        << ", \"carry_over\": " << carryJson(schedules.carryOver(o.worker, o.month.addMonths(1)))
        << ", \"days\": [";
    // With no days the output is "days": [] on the same line; otherwise each day object sits on
    // its own line, separated by commas.
    out << (lines.isEmpty()
                ? QString()
                : QStringLiteral("\n") + lines.join(QStringLiteral(",\n")) + QStringLiteral("\n"))
        << "]}" << Qt::endl;
    return 0;
}

// Prints a JSON array of month names, for example ["2024-03", "2024-04"], or [] when none can be
// scheduled.
int months(TDataCon &con, const Options &o, QTextStream &out)
{
    QStringList names;
    for (const QString &name : IndividualSchedules(con).schedulableMonths(o.worker))
        names.append(json(name));
    out << '[' << names.join(QStringLiteral(", ")) << ']' << Qt::endl;
    return 0;
}

int status(TDataCon &con, const Options &o, QTextStream &out)
{
    const MonthStatus s = IndividualSchedules(con).update_status(o.worker);
    QStringList committed;
    for (int m : s.committed)
        committed.append(QString::number(m));
    // in_progress is null when no month is being edited, and committed lists the month numbers as
    // bare integers.
    out << "{\"in_progress\": " << (s.inProgress ? QString::number(*s.inProgress) : "null")
        << ", \"committed\": [" << committed.join(QStringLiteral(", ")) << "]}" << Qt::endl;
    return 0;
}

// Dispatches on sub, which scheduleCommand has already limited to the known words, so the final
// else can only be status.
int run(TDataCon &con, const QString &sub, const Options &o, QTextStream &out)
{
    IndividualSchedules schedules(con);
    const QString month = o.month.toString(QStringLiteral("yyyy-MM"));
    if (sub == QLatin1String("setup")) {
        const MonthPlan plan = schedules.setUp(o.worker, o.month);
        out << "set up " << month << " for worker " << o.worker << ": "
            << plan.counts.workingDaysLabel() << (plan.carriedIn ? ", carried in" : "") << Qt::endl;
    } else if (sub == QLatin1String("pick") || sub == QLatin1String("reset")) {
        ShiftAssignment picker(con);
        // Reset and pick share one output line; Mode::Second is chosen only when --second was
        // given.
        const auto result = sub == QLatin1String("reset")
                                ? picker.reset(o.worker, o.date)
                                : picker.pick(o.worker, o.date, o.shift,
                                              o.second ? ShiftAssignment::Mode::Second
                                                       : ShiftAssignment::Mode::Main);
        out << sub << ' ' << o.date.toString(Qt::ISODate) << ": " << result.scheduled.trimmed()
            << " days scheduled" << Qt::endl;
    } else if (sub == QLatin1String("commit")) {
        const int rows = schedules.commit(o.worker, o.month, o.seed);
        out << "committed " << month << " for worker " << o.worker << ": " << rows << " days"
            << Qt::endl;
    } else if (sub == QLatin1String("show")) {
        return show(con, o, out);
    } else if (sub == QLatin1String("months")) {
        return months(con, o, out);
    } else {
        return status(con, o, out);
    }
    return 0;
}

} // namespace

// Several steps must happen in order: the help and subcommand checks, option parsing, the database
// connection, the worker lookup, and finally the action. A failure at any step stops the run with
// that step's exit code.
int scheduleCommand(const QStringList &args, QTextStream &out, QTextStream &err,
                    const QString &configPath)
{
    const QString sub = args.value(0);
    static const QStringList subs = {"setup", "pick",   "reset", "commit",
                                     "show",  "months", "status"};
    // --help is recognised only as the first word, where a subcommand would otherwise stand.
    if (sub == QLatin1String("--help")) {
        out << kUsage;
        return 0;
    }
    // An unknown or missing first word prints only the usage text, with no message, and returns 2.
    if (!subs.contains(sub)) {
        err << kUsage;
        return 2;
    }
    QCommandLineParser p;
    p.addOptions({{"worker", "The worker (jo_employeeid).", "ID"},
                  {"month", "The month.", "YYYY-MM"},
                  {"date", "The day.", "YYYY-MM-DD"},
                  {"shift", "The shift (duty_schid).", "DUTY_SCHID"},
                  {"second", "A second shift after the tail of a night shift."},
                  {"seed", "Draw the committed times from this number.", "N"},
                  {"committed", "Show the committed day rows."}});
    Options options;
    try {
        // QCommandLineParser treats the first list entry as the program name, so a name is placed
        // in front of the words after the subcommand.
        if (!p.parse(QStringList{QStringLiteral("talvoro-admin schedule")} + args.mid(1)))
            throw UsageError{p.errorText()};
        if (!p.positionalArguments().isEmpty())
            throw UsageError{QStringLiteral("unexpected argument ") +
                             p.positionalArguments().first()};
        // read() runs inside the same try so that its missing or badly formed options also end as
        // exit code 2.
        options = read(p, sub);
    } catch (const UsageError &e) {
        err << "talvoro-admin schedule: " << e.message << '\n' << kUsage;
        return 2;
    }
    try {
        // The connection is made only after all the words have been checked, so usage errors never
        // touch the settings or the database.
        TDataCon con(nullptr, QStringLiteral("admin-schedule"));
        con.open(SqlConfigFile::readFile(configPath));
        con.requireSchema();
        QSqlQuery worker =
            con.exec(QStringLiteral("SELECT 1 FROM jo_emplyee WHERE jo_employeeid = :w"),
                     {{QStringLiteral("w"), options.worker}});
        // An unknown worker is reported with exit code 1 before any schedule code runs, so every
        // action below can count on the row existing.
        if (!worker.next()) {
            err << "talvoro-admin schedule: no worker " << options.worker << Qt::endl;
            return 1;
        }
        return run(con, sub, options, out);
    } catch (const ScheduleRefused &e) {
        err << "talvoro-admin schedule: refused: " << e.message() << Qt::endl;
        return 3;
    } catch (const SettingsError &e) {
        err << "talvoro-admin schedule: " << e.message() << Qt::endl;
        return 1;
    } catch (const DbError &e) {
        err << "talvoro-admin schedule: " << e.message().simplified() << Qt::endl;
        return 1;
    }
}
