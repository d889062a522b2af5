#include "contracts/ContractBatches.h"

#include "db/DataCon.h"
#include "db/SqlText.h"
#include "deployment/DeploymentOrders.h"

#include <QSqlQuery>

namespace {

using SqlText::values;

} // namespace

// Year, "-", and the count of this year's batches + 1. The count alone would repeat a number
// if a batch of the year were ever deleted (or numbered by hand), so a number the unique index
// already holds is passed over for the next free one. Called under the numbering lock.
QString ContractBatches::allocateNumber()
{
    QSqlQuery q = m_con.exec(QStringLiteral(
        "WITH base AS (SELECT COUNT(DISTINCT contract_ids)+1 AS n FROM contract_servids WHERE "
        "EXTRACT(YEAR FROM NOW()) = EXTRACT(YEAR FROM contract_datess::DATE)) SELECT "
        "concat(to_char(now()::date,'yyyy'),'-',s.n) AS results FROM base, "
        "generate_series(base.n, base.n + (SELECT count(*) FROM contract_servids)) AS s(n) WHERE "
        "NOT EXISTS (SELECT 1 FROM contract_servids WHERE contract_cntrl = "
        "concat(to_char(now()::date,'yyyy'),'-',s.n)) ORDER BY s.n LIMIT 1"));
    q.next();
    return q.value(0).toString();
}

// The deployment line is locked so that two stations cannot put it into two batches of the
// office; the list the user picked it from may be stale. Read with it: whether the office
// already has it, the rate of the worker's most recent contract line (any office or year) and
// the batch of the shown number and office.
ContractBatches::LineState ContractBatches::lockLine(const AddRequest &r)
{
    QSqlQuery q = m_con.exec(
        QStringLiteral(
            "SELECT EXISTS (SELECT 1 FROM contract_services WHERE "
            "contract_services.deployment_ordersid = deployment_orders.deployment_ordersid AND "
            "contract_services.officeid = :officeid) AS taken, (SELECT jo_rate FROM "
            "contract_services WHERE jo_employeeid = :joid ORDER BY contract_servid DESC LIMIT 1) "
            "AS jo_rate, (SELECT contract_ids FROM contract_servids WHERE officeid = :officeid "
            "AND contract_cntrl ILIKE :number LIMIT 1) AS contract_ids FROM deployment_orders "
            "WHERE deployment_ordersid = :line FOR UPDATE"),
        values({{"officeid", r.officeid},
                {"joid", r.workerId},
                {"number", SqlText::likeLiteral(r.numberLabel)},
                {"line", r.deployment_ordersid}}));
    LineState state;
    if (!q.next())
        return state;
    state.exists = true;
    state.taken = q.value(0).toBool();
    state.rate = q.value(1).isNull() ? 0.0 : q.value(1).toDouble();
    state.contract_ids = q.value(2).isNull() ? 0 : q.value(2).toLongLong();
    return state;
}

// Header and first line land together, in the add's transaction; the number is allocated
// under the lock and the unique index, so two stations never share one.
void ContractBatches::createBatch(qint64 officeid, AddResult &out)
{
    m_con.lockNumbering(QStringLiteral("contract"));
    out.number = allocateNumber();
    QSqlQuery header = m_con.exec(
        QStringLiteral("Insert into contract_servids(contract_cntrl,officeid,contract_datess) "
                       "values(:number,:officeid,now()) RETURNING contract_ids"),
        values({{"number", out.number}, {"officeid", officeid}}));
    header.next();
    out.contract_ids = header.value(0).toLongLong();
    out.numberAllocated = true;
}

ContractBatches::AddResult ContractBatches::add(const AddRequest &r)
{
    AddResult result;
    result.number = r.numberLabel;
    result.check_dup = r.check_dup;
    if (r.workerId == 0 || r.deployment_ordersid == 0 || r.officeid == 0 || r.fundid == 0 ||
        !r.dateFrom.isValid() || !r.dateTo.isValid())
        return result;

    return m_con.transact([&] {
        AddResult out = result;
        const LineState line = lockLine(r);
        if (!line.exists || line.taken) {
            out.outcome = AddOutcome::Stale;
            return out;
        }
        out.rate = line.rate;
        if (line.contract_ids != 0) {
            out.check_dup = QStringLiteral("yes");
            out.contract_ids = line.contract_ids;
        } else if (r.ContractStatus == QLatin1String("save") &&
                   out.check_dup == QLatin1String("no")) {
            createBatch(r.officeid, out);
        } else {
            // The batch is found by its number and office, never by a remembered key: with
            // none (nothing loaded, or the office changed since) nothing is added.
            out.outcome = AddOutcome::NoBatch;
            return out;
        }
        m_con.exec(QStringLiteral("Insert into contract_services(jo_employeeid,"
                                  "deployment_ordersid,officeid,cdate_from,cdate_to,jo_rate,"
                                  "fundingid,contract_ids) values(:joid,:line,:officeid,"
                                  ":cdate_from,:cdate_to,:rate,:fundid,:contractid)"),
                   values({{"joid", r.workerId},
                           {"line", r.deployment_ordersid},
                           {"officeid", r.officeid},
                           {"cdate_from", r.dateFrom},
                           {"cdate_to", r.dateTo},
                           {"rate", out.rate},
                           {"fundid", r.fundid},
                           {"contractid", out.contract_ids}}));
        out.outcome = AddOutcome::Added;
        return out;
    });
}

ContractBatches::RemoveOutcome ContractBatches::remove(qint64 contract_servid,
                                                       bool fromNewContracts)
{
    return m_con.transact([&] {
        // The batch row is held until the end, so two stations cannot each take one of the
        // last two lines.
        QSqlQuery line = m_con.exec(
            QStringLiteral("SELECT contract_servids.contract_ids FROM contract_services INNER "
                           "JOIN contract_servids ON contract_servids.contract_ids = "
                           "contract_services.contract_ids WHERE contract_servid = :line FOR "
                           "UPDATE OF contract_servids"),
            values({{"line", contract_servid}}));
        if (!line.next())
            return RemoveOutcome::Gone;
        const qint64 batch = line.value(0).toLongLong();
        QSqlQuery state = m_con.exec(
            QStringLiteral("SELECT (SELECT count(*) FROM contract_services WHERE contract_ids = "
                           ":batch) AS lines, EXISTS (SELECT dtr_payrollid FROM dtr_payroll "
                           "WHERE dtr_payroll.jo_employeeid = contract_services.jo_employeeid "
                           "AND dtr_payroll.contract_ids = :batch) AS paid FROM "
                           "contract_services WHERE contract_servid = :line"),
            values({{"batch", batch}, {"line", contract_servid}}));
        if (!state.next())
            return RemoveOutcome::Gone;
        if (fromNewContracts && state.value(0).toLongLong() <= 1)
            return RemoveOutcome::OnlyLine;
        // A worker already paid under the batch keeps the line the pay record belongs to.
        if (state.value(1).toBool())
            return RemoveOutcome::Paid;
        m_con.exec(QStringLiteral("Delete from contract_services Where contract_servid = :line"),
                   values({{"line", contract_servid}}));
        return RemoveOutcome::Removed;
    });
}

QStringList ContractBatches::fundingChoices(FundingFlags &flags, const QString &deploymentNumber)
{
    DeploymentOrders orders(m_con);
    if (flags.general_statusup == 1) {
        flags.general_statusup = 0;
        return orders.chargeDescriptions();
    }
    if (flags.onchange_event == 1) {
        flags.onchange_event = 0;
        return orders.chargeDescriptions();
    }
    if (orders.hasUnchargedLine(deploymentNumber))
        return orders.chargeDescriptions();
    return orders.chargesUsedOn(deploymentNumber);
}

qint64 ContractBatches::batchId(const QString &number, qint64 officeid)
{
    QSqlQuery q =
        m_con.exec(QStringLiteral("SELECT contract_ids FROM contract_servids WHERE "
                                  "contract_cntrl ILIKE :number AND officeid = :officeid"),
                   values({{"number", SqlText::likeLiteral(number)}, {"officeid", officeid}}));
    return q.next() ? q.value(0).toLongLong() : 0;
}

QString ContractBatches::orderNumber(qint64 deploymentid)
{
    QSqlQuery q = m_con.exec(QStringLiteral("SELECT deployment_order FROM deployment_orderids "
                                            "WHERE deploymentid = :id"),
                             values({{"id", deploymentid}}));
    return q.next() ? q.value(0).toString() : QString();
}
