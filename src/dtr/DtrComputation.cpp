/*
 * Computes a worker's daily time record for one month and its pay figures. monthSetUp must run
 * first to fix the month's dates and working-day counts, then select picks the worker. After that,
 * choosePeriod, deduct, setOverride and correct each rebuild the view through run. run reads
 * monthFacts inside one transaction under an advisory lock for that worker and month, computes the
 * view and saves the period. Results are mirrored into m_state and m_view, so later calls keep the
 * chosen period. finish writes the current period as finished after checking the saved row in the
 * database.
 */
#include "dtr/DtrComputation.h"

#include "core/Money.h"
#include "db/AdvisoryLock.h"
#include "db/DataCon.h"
#include "dtr/DtrRefused.h"
#include "dtr/DtrSql.h"

#include <QSqlQuery>

namespace {

// Formatted amount with its commas removed, as the save query takes it.
QString plain(qint64 centavos)
{
    return Money::format(centavos).remove(QLatin1Char(','));
}

// A null column counts as zero.
qint64 money(const QVariant &text)
{
    return text.isNull() ? 0 : Money::fromText(text.toString());
}

// The columns of DtrSql::monthFacts().
enum Fact {
    Modess,
    Rate,
    RegBir,
    MonthAbsents,
    OpenDays,
    FirstOpen,
    Worked1,
    Worked2,
    Absent1,
    Absent2,
    Tardy1,
    Tardy2,
    Finished1,
    Finished2,
    PendingId,
    PendingVersion,
    PendingPagIbig,
    PendingSss,
    PendingMedicare,
    FinishedHalf,
    FirstOnPayroll,
    SecondOnPayroll,
    Changed
};

} // namespace

int DtrComputation::boxBasis(const QString &dayBox)
{
    bool ok = false;
    const int n = dayBox.trimmed().toInt(&ok);
    // E.g. " 20 " gives 20, while "0", "-3" or "abc" give 0.
    return ok && n >= 1 ? n : 0;
}

void DtrComputation::monthSetUp(const QDate &month)
{
    // E.g. February 2024 gives the 1st, the 15th and the 16th as the half boundaries, and the 29th
    // as the last day.
    const QDate first(month.year(), month.month(), 1);
    m_state.fulldate = first;
    m_state.firstdate = first.addDays(14);
    m_state.seconddate = first.addDays(15);
    m_state.mydate1 = first.addMonths(1).addDays(-1);
    QSqlQuery q = m_con.exec(DtrSql::workingDays(), {{QStringLiteral("f"), first},
                                                     {QStringLiteral("m"), m_state.firstdate},
                                                     {QStringLiteral("s"), m_state.seconddate},
                                                     {QStringLiteral("l"), m_state.mydate1}});
    // One row holds the working days of the whole month, the first half and the second half.
    q.next();
    m_state.work_setdays1 = q.value(0).toInt();
    m_state.semi1_work = q.value(1).toInt();
    m_state.semi2_work = q.value(2).toInt();
    // The override count in effect when the month changes carries over.
    m_state.number_workmonthly =
        m_state.lngwork == QLatin1String("1") ? m_overrideDays : m_state.work_setdays1;
    m_state.mode_all.clear();
    // After a month change no period is chosen until a worker is selected again.
    m_view = DtrView{};
}

DtrView DtrComputation::select(qint64 worker, const QString &dayBox)
{
    // Selecting a worker before monthSetUp is a programming error, not a refusal.
    if (!m_state.fulldate.isValid())
        throw std::logic_error("choose the month before the worker");
    m_worker = worker;
    m_boxBasis = boxBasis(dayBox);
    // Each new worker starts without an override or deductions, and the box value is read fresh.
    m_overrideDays = 0;
    m_state.lngwork = QStringLiteral("0");
    m_state.absents = 0;
    m_state.tardy_deduc = m_state.pag_ibigdeduc = m_state.sss_deduc = m_state.medicare_deduc = 0;
    m_state.mode_all.clear();
    // An empty request lets run pick the first open period and take deductions from the pending
    // row.
    return run(Request{});
}

DtrView DtrComputation::choosePeriod(DtrMode mode)
{
    // None cannot be asked for as a period.
    if (m_worker == 0 || mode == DtrMode::None)
        throw std::logic_error("a worker and a period are needed");
    Request r;
    r.mode = mode;
    return run(r);
}

DtrView DtrComputation::deduct(qint64 pagIbig, qint64 sss, qint64 medicare)
{
    requirePeriod();
    Request r;
    // Stays on the current period. The three given amounts replace the stored ones.
    r.mode = m_view.mode;
    r.pagIbig = pagIbig;
    r.sss = sss;
    r.medicare = medicare;
    return run(r);
}

DtrView DtrComputation::setOverride(bool on, const QString &dayBox)
{
    requirePeriod();
    // Turning the override on needs a box value of at least 1, e.g. "20".
    if (on && boxBasis(dayBox) < 1)
        throw DtrRefused(QLatin1String(DtrRefused::kBasisAboveZero));
    const QString before = m_state.lngwork;
    const int beforeDays = m_overrideDays;
    m_state.lngwork = on ? QStringLiteral("1") : QStringLiteral("0");
    m_overrideDays = on ? boxBasis(dayBox) : 0;
    if (!on)
        m_boxBasis = 0; // clearing empties the box
    Request r;
    r.mode = m_view.mode;
    // If the run fails, the earlier override setting is restored so that the state matches the
    // last saved view.
    try {
        return run(r);
    } catch (...) {
        m_state.lngwork = before;
        m_overrideDays = beforeDays;
        throw;
    }
}

DtrView DtrComputation::correct(const DayChange &change)
{
    requirePeriod();
    Request r;
    r.mode = m_view.mode;
    // The pointer to the caller's change is used only during this run.
    r.change = &change;
    return run(r);
}

void DtrComputation::clearOverride()
{
    m_state.lngwork = QStringLiteral("0");
    m_overrideDays = 0;
    m_boxBasis = 0;
    // Resets the override without rerunning, so the view keeps its old figures until the next run.
    m_state.number_workmonthly = m_state.work_setdays1;
}

void DtrComputation::requirePeriod() const
{
    // A finished period refuses every further change.
    if (m_worker == 0 || m_view.mode == DtrMode::None)
        throw DtrRefused(QLatin1String(DtrRefused::kNoPeriod));
    if (m_view.finished)
        throw DtrRefused(QLatin1String(DtrRefused::kPeriodFinished));
}

void DtrComputation::applyBasis(int modess)
{
    // Under the override, both the pay basis and the monthly full attendance use the override
    // days.
    if (m_state.lngwork == QLatin1String("1")) {
        m_state.work_setdays = m_overrideDays;
        m_state.number_workmonthly = m_overrideDays;
        return;
    }
    m_state.number_workmonthly = m_state.work_setdays1;
    // A month without a single working day under "Total Working Days in Month" would leave
    // no divisor; it falls back on the 22 days of the other setting.
    if (modess != 0)
        m_state.work_setdays = m_state.work_setdays1 >= 1 ? m_state.work_setdays1 : 22;
    else
        m_state.work_setdays = m_boxBasis >= 1 ? m_boxBasis : 22;
}

DtrView DtrComputation::run(const Request &request)
{
    const QDate first = m_state.fulldate;
    QVariantMap values{{QStringLiteral("w"), m_worker},
                       {QStringLiteral("f"), first},
                       {QStringLiteral("l"), m_state.mydate1}};
    if (request.change) {
        // Day numbers start at 1: dayss 5 gives the 5th of the month.
        values.insert(QStringLiteral("day"), first.addDays(request.change->dayss - 1));
        if (request.change->kind == DayChange::Kind::Time)
            values.insert(QStringLiteral("hm"), request.change->time);
    }
    DtrView view = m_con.transact([&] {
        // The lock is taken before facts are read, so two sessions on the same worker and month
        // take turns instead of saving over each other.
        lockAdvisory(m_con, AdvisoryLock::dtrKey(m_worker, first));
        QSqlQuery facts = m_con.exec(DtrSql::monthFacts(request.change), values);
        facts.next();
        // A Changed count of 0 refuses the correction, and the throw undoes the transaction.
        if (request.change && facts.value(Changed).toInt() == 0)
            throw DtrRefused(QLatin1String(DtrRefused::kDayFinished));
        DtrView v = compute(facts, request);
        // With no open period nothing is saved.
        if (v.mode != DtrMode::None)
            save(v);
        return v;
    });
    // m_view and m_state change only after the transaction returns; a throw leaves them as they
    // were.
    m_view = view;
    m_state.mode_all = view.mode == DtrMode::None ? QString() : QString::number(int(view.mode));
    m_state.absents = view.absents;
    m_state.tardy_deduc = view.figures.tardyDeduc;
    m_state.bir_deduc = view.figures.tax;
    m_state.pag_ibigdeduc = view.pagIbig;
    m_state.sss_deduc = view.sss;
    m_state.medicare_deduc = view.medicare;
    return view;
}

// The period: the one asked for (refused when it holds finished days), else the first open
// one: the whole month when every day is open, a half when its first day is the first open.
void DtrComputation::chooseMode(QSqlQuery &f, const Request &request, DtrView &v) const
{
    const bool finished1 = f.value(Finished1).toBool(), finished2 = f.value(Finished2).toBool();
    // Indexed by the mode's int value. Slot 0 needs both halves open, slot 1 an open first half,
    // slot 2 an open second half.
    v.offered[0] = !finished1 && !finished2;
    v.offered[1] = !finished1;
    v.offered[2] = !finished2;
    if (request.mode) {
        if (!v.offered[int(*request.mode)])
            throw DtrRefused(QLatin1String(DtrRefused::kPeriodFinished));
        v.mode = *request.mode;
    } else if (f.value(OpenDays).toInt() == m_state.fulldate.daysInMonth()) {
        v.mode = DtrMode::Monthly;
    } else if (f.value(FirstOpen).toInt() == 1) {
        v.mode = DtrMode::First;
    } else if (f.value(FirstOpen).toInt() == 16) {
        v.mode = DtrMode::Second;
    }
}

DtrPay::Figures DtrComputation::pay(const DtrView &v) const
{
    DtrPay::Inputs in;
    in.rateMonth = v.rateMonth;
    // The basis comes from applyBasis, which compute runs before calling pay.
    in.basis = m_state.work_setdays;
    in.halfMonth = v.mode != DtrMode::Monthly;
    in.lngwork = m_state.lngwork == QLatin1String("1");
    in.fullAttendance = v.fullAttendance;
    in.daysWorked = v.daysWorked;
    in.absents = v.absents;
    in.monthAbsents = v.monthAbsents;
    in.tardyMinutes = v.tardy_data;
    // Tax-exempt only when the registration year equals the month's year.
    in.taxExempt = v.reg_bir && *v.reg_bir == m_state.fulldate.year();
    in.pagIbig = v.pagIbig;
    in.sss = v.sss;
    in.medicare = v.medicare;
    return DtrPay::compute(in);
}

DtrView DtrComputation::compute(QSqlQuery &f, const Request &request)
{
    DtrView v;
    v.jo_employeeid = m_worker;
    v.date_pay = m_state.fulldate;
    v.modess = f.value(Modess).toInt();
    chooseMode(f, request, v);
    if (v.mode == DtrMode::None)
        return v;
    applyBasis(v.modess);
    // The month sets both flags, First only the first, and Second only the second.
    const bool first = v.mode != DtrMode::Second, second = v.mode != DtrMode::First;
    v.period_start = first ? m_state.fulldate : m_state.seconddate;
    v.period_end = second ? m_state.mydate1 : m_state.firstdate;
    // The whole month uses the month's count, and a half uses its own half's working days.
    v.fullAttendance = v.mode == DtrMode::Monthly ? m_state.number_workmonthly
                       : first                    ? m_state.semi1_work
                                                  : m_state.semi2_work;
    v.daysWorked = (first ? f.value(Worked1).toInt() : 0) + (second ? f.value(Worked2).toInt() : 0);
    v.absents = (first ? f.value(Absent1).toInt() : 0) + (second ? f.value(Absent2).toInt() : 0);
    v.result1 = first ? f.value(Tardy1).toInt() : 0;
    v.result2 = second ? f.value(Tardy2).toInt() : 0;
    v.tardy_data = v.result1 + v.result2;
    v.monthAbsents = f.value(MonthAbsents).toInt();
    v.rateMonth = money(f.value(Rate));
    if (!f.value(RegBir).isNull())
        v.reg_bir = f.value(RegBir).toInt();
    v.dtr_payrollid = f.value(PendingId).toLongLong();
    v.version = f.value(PendingVersion).toString();
    // An amount from the request wins; otherwise the pending row's amount is used, and a null
    // there gives 0.
    v.pagIbig = request.pagIbig.value_or(money(f.value(PendingPagIbig)));
    v.sss = request.sss.value_or(money(f.value(PendingSss)));
    v.medicare = request.medicare.value_or(money(f.value(PendingMedicare)));
    v.figures = pay(v);
    // "Done" is for a month without a finished half, or for the half that remains once the
    // finished one is on a payroll.
    v.doneAllowed = !f.value(FinishedHalf).toBool() ||
                    (v.mode == DtrMode::Second && f.value(FirstOnPayroll).toBool()) ||
                    (v.mode == DtrMode::First && f.value(SecondOnPayroll).toBool());
    return v;
}

void DtrComputation::save(DtrView &v)
{
    const DtrPay::Figures &g = v.figures;
    QSqlQuery q = m_con.exec(
        DtrSql::savePeriod(),
        {{QStringLiteral("w"), m_worker},
         {QStringLiteral("f"), m_state.fulldate},
         {QStringLiteral("l"), m_state.mydate1},
         {QStringLiteral("a"), v.period_start.day()},
         {QStringLiteral("b"), v.period_end.day()},
         {QStringLiteral("p"),
          v.dtr_payrollid ? QVariant(v.dtr_payrollid) : QVariant(QMetaType::fromType<qlonglong>())},
         {QStringLiteral("m"), int(v.mode)},
         {QStringLiteral("td"), plain(g.tardyDeduc)},
         {QStringLiteral("pi"), plain(v.pagIbig)},
         {QStringLiteral("ss"), plain(v.sss)},
         {QStringLiteral("me"), plain(v.medicare)},
         {QStringLiteral("tt"), plain(g.totalDeduc)},
         {QStringLiteral("np"), plain(g.net)},
         {QStringLiteral("gp"), plain(g.gross)},
         {QStringLiteral("ab"), v.absents},
         {QStringLiteral("rm"), plain(v.rateMonth)},
         {QStringLiteral("rd"), plain(g.rateDay)},
         {QStringLiteral("bd"), plain(g.tax)}});
    // Every row repeats the payroll id and version, and the last row's values are kept. Rows with
    // a null day number carry only those values and add no day.
    while (q.next()) {
        v.dtr_payrollid = q.value(0).toLongLong();
        v.version = q.value(1).toString();
        if (q.value(3).isNull())
            continue;
        DtrDay d;
        d.dayss = q.value(3).toInt();
        d.in = q.value(4).toString();
        d.out = q.value(5).toString();
        d.in1 = q.value(6).toString();
        d.out1 = q.value(7).toString();
        d.tardy = q.value(8).toDouble();
        d.finished = q.value(9).toLongLong() > 0;
        v.days.append(d);
    }
}

DtrFinish DtrComputation::finish()
{
    requirePeriod();
    // doneAllowed is whatever the last compute decided for this period.
    if (!m_view.doneAllowed)
        throw DtrRefused(QLatin1String(DtrRefused::kDoneNotAllowed));
    const QDate first = m_state.fulldate;
    DtrFinish done = m_con.transact([&] {
        // The same lock as run, so a finish cannot interleave with a save.
        lockAdvisory(m_con, AdvisoryLock::dtrKey(m_worker, first));
        QVariantMap values{{QStringLiteral("w"), m_worker},
                           {QStringLiteral("f"), first},
                           {QStringLiteral("l"), m_state.mydate1},
                           {QStringLiteral("p"), m_view.dtr_payrollid},
                           {QStringLiteral("v"), m_view.version}};
        QSqlQuery facts = m_con.exec(DtrSql::finishFacts(), values);
        facts.next();
        // A null first column refuses the finish as changed elsewhere; the query is given the id
        // and version held by the view.
        if (facts.value(0).isNull())
            throw DtrRefused(QLatin1String(DtrRefused::kChangedElsewhere));
        if (money(facts.value(3)) <= 0 || facts.value(5).isNull())
            throw DtrRefused(QLatin1String(DtrRefused::kNoContract));
        if (money(facts.value(4)) < 0)
            throw DtrRefused(QLatin1String(DtrRefused::kNegativeNet));
        // The version is dropped and the basis, contract and period days are added for the write.
        values.insert(QStringLiteral("n"), m_state.work_setdays);
        values.insert(QStringLiteral("c"), facts.value(5).toLongLong());
        values.insert(QStringLiteral("a"), m_view.period_start.day());
        values.insert(QStringLiteral("b"), m_view.period_end.day());
        values.remove(QStringLiteral("v"));
        QSqlQuery q = m_con.exec(DtrSql::finishWrite(), values);
        q.next();
        DtrFinish f;
        f.dtr_payrollid = m_view.dtr_payrollid;
        f.num_worked = q.value(0).toInt();
        f.contract_ids = q.value(1).toLongLong();
        // Days 1 to 31 come from columns 2 to 32, with null giving an empty mark, so there are
        // always 31 marks.
        for (int n = 1; n <= 31; ++n)
            f.marks.append(q.value(1 + n).isNull() ? QString() : q.value(1 + n).toString());
        return f;
    });
    // The local view is updated only after the transaction returns, and every day shown is marked
    // finished.
    m_view.finished = true;
    m_view.doneAllowed = false;
    m_view.duplicate_id = done.dtr_payrollid;
    for (DtrDay &d : m_view.days)
        d.finished = true;
    return done;
}
