/*
 * Reads and writes one dtr_payroll record for the correction window. open fetches the record with
 * the worker's name, fills a PayAmounts::Record from it and derives the opening figures with
 * PayAmounts::open, turning stored peso doubles into centavos. update writes the deductions,
 * total, net and gross back as pesos. recordWithholding sets the worker's reg_bir, and unlock
 * reopens a record's period days. open and update touch only rows that match kCorrectable, so any
 * other record reads as not found, or its update returns false.
 */
#include "payroll/PayRecordCorrection.h"

#include "db/DataCon.h"
#include "payroll/PayrollSql.h"

#include <QSqlQuery>

using PayrollSql::join;
using PayrollSql::values;

namespace {

// Shared by open and update: status 0, 1 or 2 and not pending. unlock sets duplicate_id to -1, so
// a reopened record falls outside this filter afterwards.
const char kCorrectable[] = " payroll_status in (0,1,2) and duplicate_id <> -1 ";

} // namespace

PayRecordCorrection::View PayRecordCorrection::open(qint64 dtr_payrollid)
{
    QSqlQuery q = m_con.exec(
        join({"SELECT dtr_payroll.jo_employeeid, ", PayrollSql::kRowName,
              ", date_pay::date, modes, rate_month, rate_day, gross_pay, absents, tardy_deduc, "
              "pag_ibig, sss, medicare, total_deduc, net_pay, coalesce(reg_bir, 0) FROM "
              "dtr_payroll INNER JOIN jo_emplyee ON dtr_payroll.jo_employeeid = "
              "jo_emplyee.jo_employeeid WHERE dtr_payrollid = :id and",
              kCorrectable}),
        values({{"id", dtr_payrollid}}));
    View v;
    // No matching row leaves found at its default and every figure unset.
    if (!q.next())
        return v;
    v.found = true;
    v.dtr_payrollid = dtr_payrollid;
    v.jo_employeeid = q.value(0).toLongLong();
    v.fullname = q.value(1).toString();
    v.date_pay = q.value(2).toDate();
    v.record.modes = q.value(3).toInt();
    v.record.rate_month = q.value(4).toDouble();
    v.record.rate_day = q.value(5).toDouble();
    v.record.gross_pay = q.value(6).toDouble();
    v.record.absents = q.value(7).toInt();
    v.record.tardy_deduc = q.value(8).toDouble();
    // coalesce turns a NULL reg_bir into 0, which never equals a pay year, so withholding then
    // applies.
    v.record.reg_bir = q.value(14).toInt();
    // PayAmounts::open compares this with reg_bir: when they are equal, the opening withholding is
    // 0.
    v.record.payYear = v.date_pay.year();
    v.opening = PayAmounts::open(v.record);
    // Column 8 is read a second time through the QVariant overload, which turns NULL into 0 rather
    // than converting it.
    v.tardy = PayAmounts::centavos(q.value(8));
    v.stored.pag_ibig = PayAmounts::centavos(q.value(9));
    v.stored.sss = PayAmounts::centavos(q.value(10));
    v.stored.philhealth = PayAmounts::centavos(q.value(11));
    // Taken from the opening figure, not from the record's bir_deduct column, which open does not
    // select.
    v.stored.withholding = v.opening.withholding;
    v.total_deduc = PayAmounts::centavos(q.value(12));
    v.net_pay = PayAmounts::centavos(q.value(13));
    return v;
}

void PayRecordCorrection::recordWithholding(qint64 jo_employeeid, qint64 withholding)
{
    // A zero withholding stamps the current year into reg_bir and any other amount resets it to 0,
    // which is what open's year comparison reads on the worker's next record.
    m_con.exec(QStringLiteral("Update jo_emplyee set reg_bir = CASE WHEN :w = 0 THEN "
                              "EXTRACT(year from now())::int ELSE 0 END where jo_employeeid = "
                              ":id"),
               values({{"w", withholding}, {"id", jo_employeeid}}));
}

bool PayRecordCorrection::update(qint64 dtr_payrollid, qint64 gross,
                                 const PayAmounts::Deductions &d, Written *written)
{
    // Total and net are worked out in centavos and only turned into pesos for binding, so they add
    // up exactly.
    const qint64 total = d.total();
    const qint64 net = PayAmounts::net(gross, d);
    QSqlQuery q = m_con.exec(
        join({"Update dtr_payroll set pag_ibig = :pag,sss = :sss,medicare = :med,bir_deduct = "
              ":bir,total_deduc = :total,net_pay = :net, gross_pay = :gross where dtr_payrollid "
              "= :id and",
              kCorrectable, "RETURNING 1"}),
        values({{"pag", PayAmounts::pesos(d.pag_ibig)},
                {"sss", PayAmounts::pesos(d.sss)},
                {"med", PayAmounts::pesos(d.philhealth)},
                {"bir", PayAmounts::pesos(d.withholding)},
                {"total", PayAmounts::pesos(total)},
                {"net", PayAmounts::pesos(net)},
                {"gross", PayAmounts::pesos(gross)},
                {"id", dtr_payrollid}}));
    // Filled even when no row matched; the return value tells whether the write happened.
    if (written)
        *written = {total, net};
    // RETURNING 1 yields a row only when the record matched the filter, so next() reports whether
    // it was updated.
    return q.next();
}

// Only the chosen record reopens, and only the days of its own period: a First Quincena
// record releases days 1-15, a Second Quincena one 16 to the end, a Monthly one the month. Its
// release is stale once reopened, so payroll_status goes back to 0.
PayRecordCorrection::UnlockResult PayRecordCorrection::unlock(qint64 dtr_payrollid)
{
    // Each step runs inside the lambda passed to m_con.transact, and the lambda's result is
    // returned.
    return m_con.transact([&] {
        UnlockResult result;
        // FOR UPDATE locks the record. Column 3 is true when status is 4, when the record is
        // listed in payroll_listemp, or when another pending record exists for the same worker and
        // pay date.
        QSqlQuery r = m_con.exec(
            join({"SELECT jo_employeeid, date_pay::date, modes, payroll_status = 4 OR EXISTS "
                  "(SELECT 1 FROM payroll_listemp WHERE payroll_listemp.dtr_payrollid = "
                  "dtr_payroll.dtr_payrollid) OR EXISTS (SELECT 1 FROM dtr_payroll AS pending "
                  "WHERE pending.jo_employeeid = dtr_payroll.jo_employeeid AND pending.date_pay "
                  "= dtr_payroll.date_pay AND pending.duplicate_id = -1 AND "
                  "pending.dtr_payrollid <> dtr_payroll.dtr_payrollid) FROM dtr_payroll WHERE "
                  "dtr_payrollid = :id AND duplicate_id <> -1 FOR UPDATE"}),
            values({{"id", dtr_payrollid}}));
        // A missing record, or one already pending, returns the default result.
        if (!r.next())
            return result;
        if (r.value(3).toBool()) {
            result.outcome = UnlockOutcome::Refused;
            return result;
        }
        const QDate month = r.value(1).toDate();
        const int modes = r.value(2).toInt();
        // For example, Second Quincena in a 30-day month gives days 16 to 30, First Quincena days
        // 1 to 15, and Monthly days 1 to 30.
        const QDate from(month.year(), month.month(), modes == PayAmounts::SecondQuincena ? 16 : 1);
        const QDate to(month.year(), month.month(),
                       modes == PayAmounts::FirstQuincena ? 15 : month.daysInMonth());
        // Marks the period's final days with dtr_data -1 and counts them through the CTE in the
        // same statement.
        QSqlQuery days = m_con.exec(
            QStringLiteral("WITH released AS (Update dtr_final set dtr_data = -1 WHERE "
                           "jo_employeeid = :worker and date_start between :from and :to "
                           "RETURNING 1) SELECT count(*) FROM released"),
            values({{"worker", r.value(0).toLongLong()}, {"from", from}, {"to", to}}));
        days.next();
        // duplicate_id -1 makes the record pending, so kCorrectable excludes it and a later unlock
        // of it returns the default result.
        m_con.exec(QStringLiteral("Update dtr_payroll set duplicate_id = -1, contract_ids = null, "
                                  "payroll_status = 0 where dtr_payrollid = :id"),
                   values({{"id", dtr_payrollid}}));
        result.outcome = UnlockOutcome::Unlocked;
        result.releasedDays = days.value(0).toInt();
        return result;
    });
}
