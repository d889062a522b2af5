/*
 * Builds and edits payrolls from released pay records. It lists this year's charges and their
 * months, counts contracts ready for a month, finds or creates a numbered payroll, moves a
 * contract's released records onto it, and takes members back off. Each change runs in
 * m_con.transact. create takes the numbering lock first, and add and remove lock the payroll row
 * they found by number (case-insensitive, lowest id first). An added record's payroll_status
 * becomes 4, and a removed one's returns to 0. A payroll whose status_pay is 2 refuses both adding
 * and removing.
 */
#include "payroll/PayrollTimeBook.h"

#include "db/DataCon.h"
#include "db/SqlText.h"
#include "payroll/PayrollSql.h"

#include <QSqlQuery>

using PayrollSql::join;
using PayrollSql::values;

namespace {

// Records of a contract released for the charge and month, as the contract picker offers
// them. The natural joins also match officeid: a contract line of an office other than the
// worker's registered office is not offered.
const char kReleasedOfContract[] =
    "SELECT DISTINCT dtr_payrollid, jo_employeeid FROM jo_emplyee NATURAL JOIN dtr_payroll "
    "NATURAL JOIN contract_services WHERE date_pay = :dates and duplicate_id <> -1 and "
    "fundingid = :fund and payroll_status = :status and contract_ids = :contract";

} // namespace

// Lists distinct charge descriptions whose contracts end in the current year, in alphabetical
// order.
QStringList PayrollTimeBook::chargeDescriptions()
{
    QSqlQuery q = m_con.exec(QStringLiteral(
        "SELECT DISTINCT description FROM contract_services INNER JOIN funding_charges ON "
        "contract_services.fundingid = funding_charges.fundingid where EXTRACT(year from now()) = "
        "EXTRACT(year from cdate_to) order by description"));
    QStringList out;
    while (q.next())
        out.append(q.value(0).toString());
    return out;
}

// Matches the description case-insensitively and takes the lowest fundingid when several match.
// found stays false when nothing matches. officeid stays a QVariant so that a null office is kept.
PayrollTimeBook::Charge PayrollTimeBook::findCharge(const QString &description)
{
    QSqlQuery q = m_con.exec(QStringLiteral("SELECT fundingid,officeid from funding_charges where "
                                            "description ilike :d ORDER BY fundingid LIMIT 1"),
                             values({{"d", SqlText::likeLiteral(description)}}));
    Charge charge;
    if (q.next()) {
        charge.found = true;
        charge.fundingid = q.value(0).toLongLong();
        charge.officeid = q.value(1);
    }
    return charge;
}

// Gives month names of this year's records on the charge, within the contract's month range and
// year, excluding duplicate_id −1 and 0. to_char 'Month' pads names, hence the trim. Sorting by
// date_trunc gives calendar order, not alphabetical.
QStringList PayrollTimeBook::months(qint64 fundingid)
{
    QSqlQuery q = m_con.exec(
        QStringLiteral(
            "SELECT t.results FROM (SELECT DISTINCT trim(to_char(date_pay, 'Month')) as results, "
            "date_trunc('month', date_pay) AS month FROM jo_emplyee INNER JOIN dtr_payroll ON "
            "jo_emplyee.jo_employeeid = dtr_payroll.jo_employeeid INNER JOIN contract_services "
            "ON jo_emplyee.jo_employeeid = contract_services.jo_employeeid INNER JOIN "
            "funding_charges ON contract_services.fundingid = funding_charges.fundingid INNER "
            "JOIN office ON contract_services.officeid = office.officeid WHERE "
            "funding_charges.fundingid = :fundingid and EXTRACT(year from now()) = "
            "EXTRACT(year from date_pay) and duplicate_id not in (-1, 0) and EXTRACT(MONTH from "
            "date_pay) between EXTRACT(MONTH from cdate_from::date) and EXTRACT(MONTH from "
            "cdate_to::date) and EXTRACT(YEAR FROM date_pay) = EXTRACT(YEAR FROM cdate_from)) AS "
            "t ORDER BY t.month"),
        values({{"fundingid", fundingid}}));
    QStringList out;
    while (q.next())
        out.append(q.value(0).toString());
    return out;
}

// Counts distinct contracts with records for that pay date, charge and status, and returns 0 when
// there are none. The natural joins also match on officeid, as in kReleasedOfContract.
int PayrollTimeBook::readyCount(qint64 fundingid, const QDate &month, int releaseStatus)
{
    QSqlQuery q = m_con.exec(
        QStringLiteral("SELECT count(t.contract_ids) as totals FROM (SELECT "
                       "dtr_payroll.contract_ids FROM jo_emplyee NATURAL JOIN dtr_payroll "
                       "NATURAL JOIN contract_services WHERE date_pay = :dates and duplicate_id "
                       "<> -1 and fundingid = :fundingid and payroll_status = :id GROUP BY "
                       "dtr_payroll.contract_ids) as t"),
        values({{"dates", month}, {"fundingid", fundingid}, {"id", releaseStatus}}));
    return q.next() ? q.value(0).toInt() : 0;
}

// Under the numbering lock: the year's lowest-numbered payroll without members (by N, not by
// text, where "-10" sorts before "-2"), and the next number: this year's payrolls + 1, or the
// first free one after it when a number is already taken (the unique index holds them).
PayrollTimeBook::Current PayrollTimeBook::create(qint64 fundingid, const QVariant &officeid,
                                                 const QDate &month, int payroll_type)
{
    // The numbering lock is taken before the read, so two callers cannot compute the same fresh
    // number in overlapping transactions.
    return m_con.transact([&] {
        m_con.lockNumbering(QStringLiteral("payroll"));
        // Example: this year has payroll-YYYY-1 to -3, all with members, and -4 is already taken.
        // base is 4, so fresh is -5. If -2 had no members, reuse would return -2 instead. The
        // series runs up to base plus the count of all payrolls, so a free number always lies
        // within it.
        QSqlQuery q = m_con.exec(
            QString::fromLatin1(
                "WITH year_rows AS (SELECT payroll_listids, payroll_contrl FROM payroll_listid "
                "WHERE "
                "EXTRACT(year from payroll_condate) = EXTRACT(year from now())), reuse AS (SELECT "
                "payroll_listids, payroll_contrl FROM year_rows WHERE NOT EXISTS (SELECT 1 FROM "
                "payroll_listemp WHERE payroll_listemp.payroll_listids = "
                "year_rows.payroll_listids) "
                "ORDER BY %1, payroll_contrl LIMIT 1), base AS (SELECT count(*) + 1 AS n FROM "
                "year_rows), fresh AS (SELECT concat('payroll-',to_char(now(), 'yyyy'),'-',s.n) AS "
                "number FROM base, generate_series(base.n, base.n + (SELECT count(*) FROM "
                "payroll_listid)) AS s(n) WHERE NOT EXISTS (SELECT 1 FROM payroll_listid WHERE "
                "payroll_contrl = concat('payroll-',to_char(now(), 'yyyy'),'-',s.n)) ORDER BY s.n "
                "LIMIT 1) SELECT (SELECT payroll_listids FROM reuse), (SELECT payroll_contrl FROM "
                "reuse), (SELECT number FROM fresh)")
                .arg(QLatin1String(PayrollSql::kNumberN)));
        // The outer SELECT has no FROM, so it always yields exactly one row. Nulls in the first
        // two columns mean there is nothing to reuse.
        q.next();
        Current current;
        // A reused empty payroll gets only its type here. Its month, charge and office are set
        // when add() runs.
        if (!q.value(0).isNull()) {
            current.payroll_listids = q.value(0).toLongLong();
            current.number = q.value(1).toString();
            m_con.exec(QStringLiteral("Update payroll_listid set payroll_type = :type where "
                                      "payroll_listids = :id"),
                       values({{"type", payroll_type}, {"id", current.payroll_listids}}));
            return current;
        }
        current.number = q.value(2).toString();
        // On an insert, the new id comes back through RETURNING in the same statement.
        QSqlQuery inserted = m_con.exec(
            QStringLiteral("Insert into payroll_listid(payroll_contrl,payroll_condate,officeid,"
                           "fundingid,payroll_type) values(:number,:month,:officeid,:fundingid,"
                           ":type) RETURNING payroll_listids"),
            values({{"number", current.number},
                    {"month", month},
                    {"officeid",
                     officeid.isNull() ? QVariant(QMetaType::fromType<qint64>()) : officeid},
                    {"fundingid", fundingid},
                    {"type", payroll_type}}));
        inserted.next();
        current.payroll_listids = inserted.value(0).toLongLong();
        current.created = true;
        return current;
    });
}

// Gives Nothing when no contract is ready, when there is no number, or for the placeholder number.
// Otherwise it compares only payroll_type. Charge, month and bank-batch checks happen in add().
PayrollTimeBook::PickerCheck PayrollTimeBook::checkPicker(const QString &number, int payroll_type,
                                                          int readyCount)
{
    if (readyCount == 0 || number.isEmpty() || number == QLatin1String(kNoNumber))
        return PickerCheck::Nothing;
    QSqlQuery q = m_con.exec(QStringLiteral("SELECT payroll_type from payroll_listid WHERE "
                                            "payroll_contrl ilike :number ORDER BY "
                                            "payroll_listids LIMIT 1"),
                             values({{"number", SqlText::likeLiteral(number)}}));
    if (!q.next())
        return PickerCheck::Nothing;
    return q.value(0).toInt() == payroll_type ? PickerCheck::Open : PickerCheck::UnableToMerge;
}

// Gives 0 when no payroll has that number.
qint64 PayrollTimeBook::payrollId(const QString &number)
{
    QSqlQuery q = m_con.exec(QStringLiteral("SELECT payroll_listids from payroll_listid WHERE "
                                            "payroll_contrl ilike :number ORDER BY "
                                            "payroll_listids LIMIT 1"),
                             values({{"number", SqlText::likeLiteral(number)}}));
    return q.next() ? q.value(0).toLongLong() : 0;
}

// The payroll row is locked and read again: the list the user picked from may be stale. The
// refusals ("Unable to merge!") guard what the screen's check saw: members of another charge
// or type, or a payroll already in a bank batch. Records join only while still released; the
// UPDATE re-checks that under each row's lock.
PayrollTimeBook::AddResult PayrollTimeBook::add(const AddRequest &r)
{
    // This early result is returned before any transaction or statement runs.
    AddResult result;
    if (r.contract_ids == 0 || r.number.isEmpty() || r.number == QLatin1String(kNoNumber))
        return result;
    return m_con.transact([&] {
        AddResult out;
        QSqlQuery p = m_con.exec(
            QStringLiteral(
                "SELECT payroll_listids, EXTRACT(month from payroll_condate)::int, fundingid, "
                "payroll_type, status_pay, EXISTS (SELECT 1 FROM payroll_listemp WHERE "
                "payroll_listemp.payroll_listids = payroll_listid.payroll_listids), (SELECT "
                "officeid FROM funding_charges WHERE fundingid = :fund) FROM payroll_listid WHERE "
                "payroll_contrl ilike :number ORDER BY payroll_listids LIMIT 1 FOR UPDATE OF "
                "payroll_listid"),
            values({{"number", SqlText::likeLiteral(r.number)}, {"fund", r.fundingid}}));
        // When no payroll has that number, out keeps its default outcome.
        if (!p.next())
            return out;
        const qint64 id = p.value(0).toLongLong();
        // A payroll with a null month never counts as the same month.
        const bool sameMonth = !p.value(1).isNull() && p.value(1).toInt() == r.month.month();
        const bool hasMembers = p.value(5).toBool();
        const QVariant chargeOffice = p.value(6);
        // A payroll in a bank batch (status_pay 2) is always refused. Another charge or type is
        // refused only when members exist, so an empty payroll simply takes on the new charge and
        // type.
        if (p.value(4).toInt() == 2 || (hasMembers && (p.value(2).toLongLong() != r.fundingid ||
                                                       p.value(3).toInt() != r.payroll_type))) {
            out.outcome = AddOutcome::UnableToMerge;
            return out;
        }
        // A payroll that has members and a different month is refused. An empty one in another
        // month is moved by the UPDATE below instead.
        if (hasMembers && !sameMonth) {
            out.outcome = AddOutcome::DifferentMonth;
            return out;
        }
        // The charge's office goes with the charge, or a reused payroll would print the office
        // and head of whatever it held before.
        m_con.exec(
            QStringLiteral("Update payroll_listid set payroll_condate = :month,fundingid = "
                           ":fund,status_pay = 0,payroll_type = :type,officeid = :office "
                           "where payroll_listids = :id"),
            values({{"month", r.month},
                    {"fund", r.fundingid},
                    {"type", r.payroll_type},
                    {"office", chargeOffice.isNull() ? QVariant(QMetaType::fromType<qint64>())
                                                     : chargeOffice},
                    {"id", id}}));
        // This point is reached only for an empty payroll, because one with members and a
        // different month returned above. It is retargeted to the new month, and no record joins
        // in this call.
        if (!sameMonth) {
            out.outcome = AddOutcome::Moved;
            return out;
        }
        // One statement picks the contract's records, sets status 4 only on those still at the
        // release status, inserts members for exactly those, and counts them. Example: five
        // picked, one already taken by another user, gives added 4.
        QSqlQuery added = m_con.exec(
            join({"WITH picked AS (", kReleasedOfContract,
                  "), marked AS (UPDATE dtr_payroll SET payroll_status = 4 FROM picked WHERE "
                  "dtr_payroll.dtr_payrollid = picked.dtr_payrollid AND dtr_payroll.payroll_status "
                  "= :status RETURNING dtr_payroll.dtr_payrollid, dtr_payroll.jo_employeeid), "
                  "joined AS (Insert into payroll_listemp(payroll_listids,dtr_payrollid,"
                  "jo_employeeid) SELECT :id, dtr_payrollid, jo_employeeid FROM marked "
                  "RETURNING 1) SELECT count(*) FROM joined"}),
            values({{"dates", r.month},
                    {"fund", r.fundingid},
                    {"status", releaseStatus(r.payroll_type)},
                    {"contract", r.contract_ids},
                    {"id", id}}));
        added.next();
        out.outcome = AddOutcome::Added;
        out.added = added.value(0).toInt();
        return out;
    });
}

// Removes by payroll_listempid, passing one of the two fixed column names that remove() splices
// into its SQL.
PayrollTimeBook::RemoveOutcome PayrollTimeBook::removeMember(const QString &number,
                                                             qint64 payroll_listempid)
{
    return remove(number, "payroll_listempid", payroll_listempid);
}

// Removes every member row of this pay record from the payroll.
PayrollTimeBook::RemoveOutcome PayrollTimeBook::removeRecord(const QString &number,
                                                             qint64 dtr_payrollid)
{
    return remove(number, "dtr_payrollid", dtr_payrollid);
}

// A payroll in a bank batch keeps its members. Removing a member from an approved payroll
// opens it again, as "Add" does: a changed payroll is approved again before a bank batch takes
// it. The last member leaves the payroll emptied (status_pay and payroll_type -1).
PayrollTimeBook::RemoveOutcome PayrollTimeBook::remove(const QString &number,
                                                       const char *memberColumn, qint64 key)
{
    // A zero key, an empty number or the placeholder number gives Nothing without opening a
    // transaction.
    if (key == 0 || number.isEmpty() || number == QLatin1String(kNoNumber))
        return RemoveOutcome::Nothing;
    return m_con.transact([&] {
        QSqlQuery p = m_con.exec(QStringLiteral("SELECT payroll_listids, status_pay FROM "
                                                "payroll_listid WHERE payroll_contrl ilike "
                                                ":number ORDER BY payroll_listids LIMIT 1 FOR "
                                                "UPDATE"),
                                 values({{"number", SqlText::likeLiteral(number)}}));
        // A missing payroll, or one in a bank batch (status_pay 2), is left untouched.
        if (!p.next() || p.value(1).toInt() == 2)
            return RemoveOutcome::Nothing;
        // gone deletes the members and back returns their records to status 0. rest excludes the
        // deleted rows explicitly, because the statement's other parts still see them. With
        // members left, status_pay becomes 0, so the payroll needs approval again; with none left,
        // status_pay and payroll_type become −1. The EXISTS on gone skips the update when nothing
        // was deleted.
        QSqlQuery q = m_con.exec(
            QStringLiteral(
                "WITH gone AS (Delete From payroll_listemp WHERE payroll_listids = :id AND %1 = "
                ":key RETURNING payroll_listempid, dtr_payrollid), back AS (Update dtr_payroll "
                "set payroll_status = 0 where dtr_payrollid IN (SELECT dtr_payrollid FROM gone) "
                "RETURNING 1), rest AS (SELECT EXISTS (SELECT 1 FROM payroll_listemp WHERE "
                "payroll_listids = :id AND payroll_listempid NOT IN (SELECT payroll_listempid "
                "FROM gone)) AS members) Update payroll_listid set status_pay = CASE WHEN "
                "rest.members THEN 0 ELSE -1 END, payroll_type = CASE WHEN rest.members THEN "
                "payroll_type ELSE -1 END FROM rest WHERE payroll_listids = :id AND EXISTS "
                "(SELECT 1 FROM gone) RETURNING status_pay")
                .arg(QLatin1String(memberColumn)),
            values({{"id", p.value(0).toLongLong()}, {"key", key}}));
        // No returned row means no member matched the key, so nothing changed.
        if (!q.next())
            return RemoveOutcome::Nothing;
        // A status of −1 means the last member left the payroll.
        return q.value(0).toInt() == -1 ? RemoveOutcome::Emptied : RemoveOutcome::Removed;
    });
}
