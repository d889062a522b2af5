/*
 * Holds the database statements behind deployment orders, all run through the shared TDataCon
 * connection: checking and opening orders, adding and removing worker lines, changing an order's
 * period, the funding-charge lookups and assignments, and gathering a printed order. An order is
 * reached either by its header key (deploymentid) or by its number text, which is matched with
 * ILIKE after SqlText::likeLiteral prepares it, so letter case does not matter. add chooses
 * between two private paths from the screen's state texts and wraps the chosen one in a
 * transaction, taking the numbering lock only when a new number may be handed out. remove likewise
 * checks and deletes inside one transaction. Lookups that find no row give std::nullopt, 0 or
 * false rather than throwing.
 */
#include "deployment/DeploymentOrders.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SignatoryLookup.h"
#include "db/SqlText.h"

#include <QSqlQuery>
#include <stdexcept>

namespace {

// The query is taken by value and stepped to its end, collecting column 0 of each row as text; a
// query with no rows gives an empty list.
QStringList firstColumn(QSqlQuery query)
{
    QStringList values;
    while (query.next())
        values.append(query.value(0).toString());
    return values;
}

} // namespace

// --- the frame -------------------------------------------------------------------------------

bool DeploymentOrders::officeHasOrders(qint64 officeid)
{
    // Only header rows are looked at, so an office whose order lost every line still counts as
    // having orders.
    return m_con
        .exec(QStringLiteral("Select officeid from deployment_orderids where officeid = :officeid"),
              {{QStringLiteral("officeid"), officeid}})
        .next();
}

std::optional<DeploymentOrders::OpenedOrder> DeploymentOrders::openOrder(qint64 deploymentid)
{
    // The inner join keeps a header without lines from matching, which gives the "nothing when it
    // has no line" result. DISTINCT folds lines that share one period; when lines differ, several
    // rows come back and only the first one read is used.
    QSqlQuery q = m_con.exec(
        QStringLiteral("SELECT DISTINCT deployment_orderids.deploymentid,date_from,date_to FROM "
                       "deployment_orderids INNER JOIN deployment_orders ON "
                       "deployment_orderids.deploymentid = deployment_orders.deploymentid WHERE "
                       "deployment_orderids.deploymentid = :deploymentid"),
        {{QStringLiteral("deploymentid"), deploymentid}});
    if (!q.next())
        return std::nullopt;
    // Columns are read by position: 0 is the header key, 1 and 2 are the period.
    return OpenedOrder{q.value(0).toLongLong(), q.value(1).toDate(), q.value(2).toDate()};
}

// The month and year of today and the count of this year's orders + 1. The count alone would
// give a number twice if a header of the year were ever deleted, so a number already on a
// header is passed over. Called under the numbering lock, inside the add's transaction.
DeploymentOrders::AddResult DeploymentOrders::add(const AddRequest &r)
{
    // Zero stands for "not chosen" for both keys, and a default QDate is invalid, so a missing
    // value throws before any transaction is opened.
    if (r.workerId == 0 || r.officeid == 0 || !r.dateFrom.isValid() || !r.dateTo.isValid())
        throw std::invalid_argument("a worker, an office and both dates are needed");
    AddResult result;
    result.number = r.numberLabel;
    result.check_dup = r.check_dup;
    // Only a new order's first add may hand out a number. For example, "save" with check_dup "no"
    // goes to addFirstLine, while "edit", or "save" with check_dup "yes", goes to
    // addToExistingOrder. addToExistingOrder runs in a plain transaction because it allocates
    // nothing.
    const bool mayAllocate =
        r.status_all == QLatin1String("save") && r.check_dup == QLatin1String("no");
    if (!mayAllocate)
        return m_con.transact([&] { return addToExistingOrder(r, result); });
    // The numbering lock travels with BEGIN; the rest is one statement.
    return m_con.transactLocked(QStringLiteral("deployment"),
                                [&] { return addFirstLine(r, result); });
}

// result arrives as add filled it from the request. The statement works in this order: own tests
// whether the label is a header of this office. If it is, free yields nothing (NOT own.found), so
// new_header inserts nothing and old_header picks that header. Otherwise free yields one number,
// which new_header inserts. header therefore holds at most one row, and line inserts the worker
// into it. The final SELECT always returns own's single row. Example: with 4 distinct headers
// dated this year and 10 header rows in all, n is 5 and the candidates run prefix||5 to
// prefix||15. The first one not already stored is taken.
DeploymentOrders::AddResult DeploymentOrders::addFirstLine(const AddRequest &r, AddResult result)
{
    // When the label already names this office's header, the line goes to the header of that
    // number (check_dup becomes "yes"). Otherwise the number is always a new header's: taking
    // over another office's header of the same number would move that office's workers into
    // this order. A new number is "Mon-yyyy-N", N one more than this year's headers, or the
    // first free one after it (among the next as many numbers as there are headers one is
    // always free; the index on lower(deployment_order) finds the taken ones).
    QSqlQuery q = m_con.exec(
        QStringLiteral(
            "WITH own AS (SELECT EXISTS (SELECT 1 FROM deployment_orderids WHERE "
            "deployment_order ILIKE :label AND officeid = :officeid) AS found), "
            "base AS (SELECT concat(to_char(now()::date, 'Mon'), '-', to_char(now()::date, "
            "'yyyy'), '-') AS prefix, count(DISTINCT deploymentid) FILTER (WHERE EXTRACT(YEAR "
            "FROM NOW()) = EXTRACT(YEAR FROM exclusive_date::date)) + 1 AS n, count(*) AS "
            "headers FROM deployment_orderids), "
            "free AS (SELECT base.prefix || k AS number FROM base, own, generate_series(base.n, "
            "base.n + base.headers) AS k WHERE NOT own.found AND NOT EXISTS (SELECT 1 FROM "
            "deployment_orderids o WHERE lower(o.deployment_order) = lower(base.prefix || k)) "
            "ORDER BY k LIMIT 1), "
            "new_header AS (INSERT INTO deployment_orderids(deployment_order, officeid, "
            "exclusive_date) SELECT number, :officeid, now() FROM free RETURNING deploymentid, "
            "deployment_order), "
            "old_header AS (SELECT deploymentid, deployment_order FROM deployment_orderids, own "
            "WHERE own.found AND deployment_order ILIKE :label LIMIT 1), "
            "header AS (SELECT * FROM new_header UNION ALL SELECT * FROM old_header), "
            "line AS (INSERT INTO deployment_orders(deploymentid, jo_employeeid, date_from, "
            "date_to) SELECT deploymentid, :joid, :date_from, :date_to FROM header RETURNING "
            "deploymentid) "
            "SELECT own.found, (SELECT deployment_order FROM header), (SELECT deploymentid FROM "
            "line) FROM own"),
        {{QStringLiteral("label"), SqlText::likeLiteral(r.numberLabel)},
         {QStringLiteral("officeid"), r.officeid},
         {QStringLiteral("joid"), r.workerId},
         {QStringLiteral("date_from"), r.dateFrom},
         {QStringLiteral("date_to"), r.dateTo}});
    // Column 2 is NULL only when header came out empty. In that case line inserted nothing and no
    // header was made, so nothing was written.
    if (!q.next() || q.isNull(2))
        throw std::invalid_argument("the order has no header");
    // found means the line joined this office's existing header. Otherwise the header was created
    // by this statement.
    if (q.value(0).toBool())
        result.check_dup = QStringLiteral("yes");
    else
        result.numberAllocated = true;
    // The number comes back from the header row. A new order's "#" label is replaced by the
    // allocated number, and an existing order's number takes its stored spelling, which ILIKE may
    // have matched in another letter case.
    result.number = q.value(1).toString();
    result.enableDone = true;
    result.deploymentid = q.value(2).toLongLong();
    return result;
}

// own only decides the flags. header is looked up by number alone, whatever its office, and LIMIT
// 1 takes the first match. result keeps the number label and check_dup that add copied from the
// request.
DeploymentOrders::AddResult DeploymentOrders::addToExistingOrder(const AddRequest &r,
                                                                 AddResult result)
{
    // No number to allocate: whether the label is this office's header, the header the label
    // names and the new line, in one statement (a later line costs one round trip).
    QSqlQuery q = m_con.exec(
        QStringLiteral(
            "WITH own AS (SELECT EXISTS (SELECT 1 FROM deployment_orderids WHERE "
            "deployment_order ilike :number AND officeid = :officeid) AS found), "
            "header AS (SELECT deploymentid FROM deployment_orderids WHERE deployment_order "
            "ilike :number LIMIT 1), "
            "line AS (INSERT INTO deployment_orders(deploymentid, jo_employeeid, date_from, "
            "date_to) SELECT deploymentid, :joid, :date_from, :date_to FROM header RETURNING "
            "deploymentid) "
            "SELECT own.found, (SELECT deploymentid FROM line) FROM own"),
        {{QStringLiteral("number"), SqlText::likeLiteral(r.numberLabel)},
         {QStringLiteral("officeid"), r.officeid},
         {QStringLiteral("joid"), r.workerId},
         {QStringLiteral("date_from"), r.dateFrom},
         {QStringLiteral("date_to"), r.dateTo}});
    // When no header carries the label (for instance while it is still "#"), line inserts nothing
    // and column 1 is NULL.
    if (!q.next() || q.isNull(1))
        throw std::invalid_argument("the order has no header");
    if (q.value(0).toBool()) {
        result.check_dup = QStringLiteral("yes");
        result.enableDone = true;
    }
    // A "save" request only reaches this path with check_dup other than "no", so it enables Done
    // even when own is false. An "edit" request enables Done only through own.
    if (r.status_all == QLatin1String("save"))
        result.enableDone = true;
    result.deploymentid = q.value(1).toLongLong();
    return result;
}

// The contract check, the count and the delete run in one transaction. HasContract returns before
// anything is deleted.
DeploymentOrders::RemoveResult DeploymentOrders::remove(qint64 deployment_ordersid,
                                                        const QString &number)
{
    // The same binding map serves :line in both the contract check and the delete.
    const QVariantMap line{{QStringLiteral("line"), deployment_ordersid}};
    return m_con.transact([&] {
        if (m_con
                .exec(QStringLiteral("SELECT deployment_ordersid FROM contract_services WHERE "
                                     "deployment_ordersid = :line"),
                      line)
                .next())
            return RemoveResult::HasContract;
        QSqlQuery lines = m_con.exec(
            QStringLiteral("SELECT deployment_orderids.deploymentid FROM deployment_orderids "
                           "INNER JOIN deployment_orders ON deployment_orderids.deploymentid = "
                           "deployment_orders.deploymentid WHERE deployment_order ilike :number"),
            {{QStringLiteral("number"), SqlText::likeLiteral(number)}});
        // The count is taken before the delete, across every header whose number matches. Example:
        // 2 lines give Removed, and 1 line (the one being deleted) gives RemovedLast.
        int count = 0;
        while (lines.next())
            ++count;
        // Only the line row goes. The header row stays, so its number is still found as taken by
        // addFirstLine's search for a free number and still counted in that search's bounds.
        m_con.exec(
            QStringLiteral("Delete from deployment_orders WHERE deployment_ordersid = :line"),
            line);
        return count == 1 ? RemoveResult::RemovedLast : RemoveResult::Removed;
    });
}

void DeploymentOrders::changePeriod(const QString &number, const QDate &dateFrom,
                                    const QDate &dateTo)
{
    // A default-constructed QDate is invalid, so leaving either date out throws before the update.
    if (!dateFrom.isValid() || !dateTo.isValid())
        throw std::invalid_argument("both dates are needed");
    // The subquery turns the number into a header key through that header's lines. A number whose
    // header has no line matches no row, and nothing changes.
    m_con.exec(
        QStringLiteral("Update deployment_orders set date_from = :date_from,date_to = :date_to "
                       "WHERE deploymentid = (SELECT DISTINCT deployment_orders.deploymentid "
                       "FROM deployment_orderids INNER JOIN deployment_orders ON "
                       "deployment_orderids.deploymentid = deployment_orders.deploymentid WHERE "
                       "deployment_order ilike :number)"),
        {{QStringLiteral("date_from"), dateFrom},
         {QStringLiteral("date_to"), dateTo},
         {QStringLiteral("number"), SqlText::likeLiteral(number)}});
}

std::optional<qint64> DeploymentOrders::deploymentIdByNumber(const QString &number)
{
    QSqlQuery q = m_con.exec(
        QStringLiteral("Select deploymentid from deployment_orderids where deployment_order ilike "
                       ":number"),
        {{QStringLiteral("number"), SqlText::likeLiteral(number)}});
    // Only the first matching header row is read.
    if (!q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

// --- the funding dialog ----------------------------------------------------------------------

QStringList DeploymentOrders::chargeDescriptions()
{
    // Sorted by description, which is the order the dialog's list shows them in.
    return firstColumn(
        m_con.exec(QStringLiteral("Select description from funding_charges order by description")));
}

qint64 DeploymentOrders::chargeIdByDescription(const QString &description)
{
    QSqlQuery q = m_con.exec(
        QStringLiteral("SELECT fundingid FROM funding_charges WHERE description ILIKE :text"),
        {{QStringLiteral("text"), SqlText::likeLiteral(description)}});
    // 0 stands for "no such charge"; when several descriptions match, the first row read is used.
    return q.next() ? q.value(0).toLongLong() : 0;
}

bool DeploymentOrders::hasUnchargedLine(const QString &number)
{
    // The inner join to jo_emplyee means a line counts only when its worker row exists.
    return m_con
        .exec(QStringLiteral(
                  "SELECT deployment_orders.fundingid FROM jo_emplyee INNER JOIN "
                  "deployment_orders ON jo_emplyee.jo_employeeid = "
                  "deployment_orders.jo_employeeid INNER JOIN deployment_orderids ON "
                  "deployment_orders.deploymentid = deployment_orderids.deploymentid WHERE "
                  "deployment_orders.fundingid is null and deployment_order ilike :number"),
              {{QStringLiteral("number"), SqlText::likeLiteral(number)}})
        .next();
}

QStringList DeploymentOrders::chargesUsedOn(const QString &number)
{
    // Lines with a NULL fundingid drop out at the inner join to funding_charges, and DISTINCT
    // lists each charge once however many lines use it.
    return firstColumn(m_con.exec(
        QStringLiteral("SELECT DISTINCT funding_charges.description FROM deployment_orderids "
                       "INNER JOIN deployment_orders ON deployment_orderids.deploymentid = "
                       "deployment_orders.deploymentid INNER JOIN funding_charges ON "
                       "deployment_orders.fundingid = funding_charges.fundingid WHERE "
                       "deployment_orderids.deployment_order ilike :number ORDER BY "
                       "funding_charges.description"),
        {{QStringLiteral("number"), SqlText::likeLiteral(number)}}));
}

void DeploymentOrders::assignCharge(qint64 deployment_ordersid, qint64 fundingid)
{
    // A single statement, so no transaction is opened. An unknown line key updates no row and
    // raises nothing here.
    m_con.exec(
        QStringLiteral("Update deployment_orders set fundingid = :fundid WHERE "
                       "deployment_ordersid = :line"),
        {{QStringLiteral("fundid"), fundingid}, {QStringLiteral("line"), deployment_ordersid}});
}

void DeploymentOrders::unassignCharge(qint64 deployment_ordersid)
{
    // Setting fundingid back to NULL puts the line back among the uncharged ones counted by
    // hasUnchargedLine.
    m_con.exec(QStringLiteral("Update deployment_orders set fundingid = null WHERE "
                              "deployment_ordersid = :line"),
               {{QStringLiteral("line"), deployment_ordersid}});
}

// --- the printed order -----------------------------------------------------------------------

std::optional<DeploymentOrderDocument> DeploymentOrders::document(qint64 deploymentid)
{
    // The statements of the report's named queries, run on their own: the queries' models may
    // be on a grid, and printing must not change what a grid shows.
    const QVariantMap key{{QStringLiteral("deployment"), deploymentid}};
    // The SQL text is taken from the catalogue and run as a fresh query on the connection, so the
    // registered query's own model is never re-run. DeploymentQuery returns one row per distinct
    // period, ordered by date_from and then date_to, so the first row read carries the earliest
    // period. Values are read by column name.
    QSqlQuery header =
        m_con.exec(m_con.catalogue().query(QStringLiteral("DeploymentQuery")).sql(), key);
    // The header query joins the lines, so an order without lines returns no row here.
    if (!header.next())
        return std::nullopt;
    DeploymentOrderDocument d;
    d.number = header.value(QStringLiteral("deployment_order")).toString();
    d.officeType = header.value(QStringLiteral("office_type")).toString();
    d.shortname = header.value(QStringLiteral("shortname")).toString();
    d.mainOffice = header.value(QStringLiteral("main_office")).toString();
    d.dateFrom = header.value(QStringLiteral("date_from")).toDate();
    d.dateTo = header.value(QStringLiteral("date_to")).toDate();
    QSqlQuery lines =
        m_con.exec(m_con.catalogue().query(QStringLiteral("Deploymentinner")).sql(), key);
    while (lines.next()) {
        // Each line becomes a map of three named columns. description is NULL for a line that is
        // not yet charged.
        d.lines.push_back(
            {{QStringLiteral("fullname"), lines.value(QStringLiteral("fullname"))},
             {QStringLiteral("actual_shortname"), lines.value(QStringLiteral("actual_shortname"))},
             {QStringLiteral("description"), lines.value(QStringLiteral("description"))}});
    }
    // A second guard on the "nothing when the order has no line" rule, in case the line query
    // returns no rows.
    if (d.lines.empty())
        return std::nullopt;
    // Signatories are found by these fixed type texts; what each lookup returns when none is set
    // is up to SignatoryLookup.
    d.preparedBy = SignatoryLookup::byType(m_con, QStringLiteral("deployment - prepared by"));
    d.notedBy = SignatoryLookup::byType(m_con, QStringLiteral("deployment - noted by"));
    return d;
}
