/*
 * Replays the DTR screen's actions for one month from the command line and prints the result as
 * one JSON object on a line. dtrCommand checks the subcommand and parses the options, and read()
 * turns them into Options; all of this happens before the database opens. generate then runs
 * DtrGenerator's prepare and generate. compute and done first check that the worker exists, then
 * drive DtrComputation in the screen's order: month set-up, select, period, override, deductions
 * and, for done only, finish. The JSON is assembled by hand through Line, with text() doing the
 * string escaping, so the keys stay in the order they were added.
 */
#include "admin/DtrCommands.h"

#include "core/Money.h"
#include "db/DataCon.h"
#include "db/SqlConfig.h"
#include "dtr/DtrComputation.h"
#include "dtr/DtrGenerator.h"
#include "dtr/DtrRefused.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <optional>

namespace {

const char kUsage[] =
    "usage: talvoro-admin dtr generate --month YYYY-MM\n"
    "       talvoro-admin dtr compute  --worker ID --month YYYY-MM [--period 0|1|2]\n"
    "                                  [--basis N | --override N] [--pag-ibig X] [--sss X]\n"
    "                                  [--medicare X]\n"
    "       talvoro-admin dtr done     (the options of compute)\n";

// Its message is printed on err ahead of the usage text.
struct UsageError
{
    QString message;
};

// The optional fields tell "not given" apart from a given value, and basis stays an empty text
// when it is not given.
struct Options
{
    qint64 worker = 0;
    QDate month;
    std::optional<int> period, override;
    QString basis;
    std::optional<qint64> pagIbig, sss, medicare;
};

// A value that does not parse as a whole number is a usage error, for example "--worker 12a".
qint64 whole(const QCommandLineParser &p, const char *name)
{
    bool ok = false;
    const qint64 value = p.value(QLatin1String(name)).toLongLong(&ok);
    if (!ok)
        throw UsageError{QStringLiteral("--%1 needs a whole number").arg(QLatin1String(name))};
    return value;
}

std::optional<qint64> amount(const QCommandLineParser &p, const char *name)
{
    if (!p.isSet(QLatin1String(name)))
        return std::nullopt;
    bool ok = false;
    // An amount that Money::fromText cannot read, or one below zero, is a usage error; when the
    // option is absent, nullopt is returned.
    const qint64 c = Money::fromText(p.value(QLatin1String(name)), &ok);
    if (!ok || c < 0)
        throw UsageError{QStringLiteral("--%1 needs an amount").arg(QLatin1String(name))};
    return c;
}

Options read(const QCommandLineParser &p, const QString &sub)
{
    Options o;
    if (!p.isSet(QStringLiteral("month")))
        throw UsageError{sub + QStringLiteral(" needs --month")};
    // "2024-02" becomes 2024-02-01, while "2024-13" gives an invalid date and a usage error.
    o.month = QDate::fromString(p.value(QStringLiteral("month")) + QStringLiteral("-01"),
                                QStringLiteral("yyyy-MM-dd"));
    if (!o.month.isValid())
        throw UsageError{QStringLiteral("--month must be YYYY-MM")};
    // generate needs only the month; none of the other options are checked for it.
    if (sub == QLatin1String("generate"))
        return o;
    if (!p.isSet(QStringLiteral("worker")))
        throw UsageError{sub + QStringLiteral(" needs --worker")};
    o.worker = whole(p, "worker");
    if (p.isSet(QStringLiteral("basis")) && p.isSet(QStringLiteral("override")))
        throw UsageError{QStringLiteral("--basis and --override exclude each other")};
    if (p.isSet(QStringLiteral("period"))) {
        o.period = int(whole(p, "period"));
        if (*o.period < 0 || *o.period > 2)
            throw UsageError{QStringLiteral("--period must be 0, 1 or 2")};
    }
    if (p.isSet(QStringLiteral("override")))
        o.override = int(whole(p, "override"));
    if (p.isSet(QStringLiteral("basis")))
        o.basis = QString::number(whole(p, "basis"));
    o.pagIbig = amount(p, "pag-ibig");
    o.sss = amount(p, "sss");
    o.medicare = amount(p, "medicare");
    return o;
}

QString text(const QString &s)
{
    // The string is wrapped in a one-element JSON array and the brackets are cut off, leaving it
    // quoted and escaped as JSON: for a"b the array text ["a\"b"] gives "a\"b", quotes included.
    const QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

QString money(qint64 centavos)
{
    // Any commas Money::format puts in are removed, and the amount is written as a JSON string
    // rather than a number.
    return text(Money::format(centavos).remove(QLatin1Char(',')));
}

QString date(const QDate &d)
{
    // An invalid date is written as JSON null.
    return d.isValid() ? text(d.toString(Qt::ISODate)) : QStringLiteral("null");
}

// Builds the text of one JSON object. Each value handed to add must already be JSON (a number,
// null, true, false, or the output of text()) because it is inserted without quoting.
struct Line
{
    QStringList pairs;
    Line &add(const char *key, const QString &json)
    {
        pairs.append(QStringLiteral("\"%1\": %2").arg(QLatin1String(key), json));
        return *this;
    }
    Line &add(const char *key, qint64 n) { return add(key, QString::number(n)); }
    QString str() const { return QLatin1Char('{') + pairs.join(QStringLiteral(", ")) + '}'; }
};

void addView(Line &l, const DtrComputation &dtr)
{
    const DtrView &v = dtr.view();
    const DtrState &s = dtr.state();
    const DtrPay::Figures &g = v.figures;
    // The keys are written in this fixed order; amounts go through money(), and reg_bir is null
    // when the view has none.
    l.add("modes", qint64(v.mode)).add("period_start", date(v.period_start));
    l.add("period_end", date(v.period_end)).add("modess", v.modess).add("lngwork", text(s.lngwork));
    l.add("work_setdays1", s.work_setdays1).add("semi1_work", s.semi1_work);
    l.add("semi2_work", s.semi2_work).add("number_workmonthly", s.number_workmonthly);
    l.add("work_setdays", s.work_setdays).add("full_attendance", v.fullAttendance);
    l.add("days_worked", v.daysWorked).add("absents", v.absents);
    l.add("month_absents", v.monthAbsents).add("tardy_data", v.tardy_data);
    l.add("result1", v.result1).add("result2", v.result2);
    l.add("rate_month", money(v.rateMonth)).add("rate_day", money(g.rateDay));
    l.add("half_rate", money(g.halfRate)).add("tardy_deduc", money(g.tardyDeduc));
    l.add("pm", money(g.pm)).add("ph", money(g.ph)).add("gross_pay", money(g.gross));
    l.add("reg_bir", v.reg_bir ? QString::number(*v.reg_bir) : QStringLiteral("null"));
    l.add("bir_deduct", money(g.tax)).add("pag_ibig", money(v.pagIbig));
    l.add("sss", money(v.sss)).add("medicare", money(v.medicare));
    l.add("total_deduc", money(g.totalDeduc)).add("net_pay", money(g.net));
    l.add("dtr_payrollid", v.dtr_payrollid).add("duplicate_id", v.duplicate_id);
}

int generate(TDataCon &con, const Options &o, QTextStream &out)
{
    DtrGenerator generator(con);
    // prepare runs before generate for the same month, and the printed line reports figures from
    // both.
    const GeneratorMonth m = generator.prepare(o.month);
    const GeneratorResult r = generator.generate(o.month);
    Line l;
    l.add("fulldate", date(m.fulldate)).add("mydate1", date(m.mydate1));
    l.add("work_setdays1", m.work_setdays1).add("totalgen", m.totalgen).add("rows", r.rows);
    out << l.str() << Qt::endl;
    return 0;
}

int compute(TDataCon &con, const Options &o, bool done, QTextStream &out, QTextStream &err)
{
    DtrComputation dtr(con);
    // monthSetUp must run before select, and the date_pay written next is read from the state it
    // fills.
    dtr.monthSetUp(o.month);
    Line l;
    l.add("jo_employeeid", o.worker).add("date_pay", date(dtr.state().fulldate));
    dtr.select(o.worker, o.basis);
    if (o.period)
        dtr.choosePeriod(DtrMode(*o.period));
    // Without a period the partial line is still printed with modes null, and the command exits 3
    // with the reason on err.
    if (dtr.view().mode == DtrMode::None) {
        out << l.add("modes", QStringLiteral("null")).str() << Qt::endl;
        err << "talvoro-admin dtr: refused: " << DtrRefused::kNoPeriod << Qt::endl;
        return 3;
    }
    if (o.override)
        dtr.setOverride(true, QString::number(*o.override));
    // deduct takes all three amounts, so any one not given keeps the view's current value; for
    // example, --sss alone leaves Pag-IBIG and medicare as the view shows them.
    if (o.pagIbig || o.sss || o.medicare) {
        const DtrView &v = dtr.view();
        dtr.deduct(o.pagIbig.value_or(v.pagIbig), o.sss.value_or(v.sss),
                   o.medicare.value_or(v.medicare));
    }
    DtrFinish finished;
    // finish runs before addView, so the printed figures are those after Done.
    if (done)
        finished = dtr.finish();
    addView(l, dtr);
    l.add("done_allowed", dtr.view().doneAllowed ? "true" : "false");
    if (done) {
        l.add("num_worked", finished.num_worked).add("contract_ids", finished.contract_ids);
        // Always writes as_1 to as_31; a day with no mark, including any past the end of marks, is
        // written as null.
        for (int n = 0; n < 31; ++n) {
            const QString mark = finished.marks.value(n);
            const QString key = QStringLiteral("as_%1").arg(n + 1);
            l.pairs.append(QStringLiteral("\"%1\": %2")
                               .arg(key, mark.isNull() ? QStringLiteral("null") : text(mark)));
        }
    }
    out << l.str() << Qt::endl;
    return 0;
}

} // namespace

int dtrCommand(const QStringList &args, QTextStream &out, QTextStream &err,
               const QString &configPath)
{
    const QString sub = args.value(0);
    if (sub == QLatin1String("--help")) {
        out << kUsage;
        return 0;
    }
    if (sub != QLatin1String("generate") && sub != QLatin1String("compute") &&
        sub != QLatin1String("done")) {
        err << kUsage;
        return 2;
    }
    QCommandLineParser p;
    p.addOptions({{"worker", "The worker (jo_employeeid).", "ID"},
                  {"month", "The month.", "YYYY-MM"},
                  {"period", "The period popup: 0 monthly, 1 first, 2 second half.", "MODE"},
                  {"basis", "The day-count box.", "N"},
                  {"override", "The override ticked with this day count.", "N"},
                  {"pag-ibig", "Pag-IBIG typed and deducted.", "X"},
                  {"sss", "SSS typed and deducted.", "X"},
                  {"medicare", "PhilHealth typed and deducted.", "X"}});
    Options o;
    try {
        // The parser takes the first element as the program name, so one is put in front of the
        // option words.
        if (!p.parse(QStringList{QStringLiteral("talvoro-admin dtr")} + args.mid(1)))
            throw UsageError{p.errorText()};
        if (!p.positionalArguments().isEmpty())
            throw UsageError{QStringLiteral("unexpected argument ") +
                             p.positionalArguments().first()};
        o = read(p, sub);
    } catch (const UsageError &e) {
        err << "talvoro-admin dtr: " << e.message << '\n' << kUsage;
        return 2;
    }
    try {
        TDataCon con(nullptr, QStringLiteral("admin-dtr"));
        con.open(SqlConfigFile::readFile(configPath));
        con.requireSchema();
        if (sub == QLatin1String("generate"))
            return generate(con, o, out);
        // Only compute and done reach this point; an unknown worker id exits 1 before any
        // computation.
        QSqlQuery worker =
            con.exec(QStringLiteral("SELECT 1 FROM jo_emplyee WHERE jo_employeeid = :w"),
                     {{QStringLiteral("w"), o.worker}});
        if (!worker.next()) {
            err << "talvoro-admin dtr: no worker " << o.worker << Qt::endl;
            return 1;
        }
        return compute(con, o, sub == QLatin1String("done"), out, err);
    } catch (const DtrRefused &e) {
        err << "talvoro-admin dtr: refused: " << e.message() << Qt::endl;
        return 3;
    } catch (const SettingsError &e) {
        err << "talvoro-admin dtr: " << e.message() << Qt::endl;
        return 1;
    } catch (const DbError &e) {
        err << "talvoro-admin dtr: " << e.message().simplified() << Qt::endl;
        return 1;
    }
}
