#include "deployment/DeploymentOrders.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"
#include "report/RowSource.h"

#include <QSqlQuery>
#include <stdexcept>

namespace {

QStringList firstColumn(QSqlQuery query)
{
    QStringList values;
    while (query.next())
        values.append(query.value(0).toString());
    return values;
}

// "Dec-2025-15" -> "Dec-2025-16".
QString followingNumber(const QString &number)
{
    const qsizetype dash = number.lastIndexOf(QLatin1Char('-'));
    return number.left(dash + 1) + QString::number(number.mid(dash + 1).toLongLong() + 1);
}

} // namespace

// --- the frame -------------------------------------------------------------------------------

bool DeploymentOrders::officeHasOrders(qint64 officeid)
{
    return m_con
        .exec(QStringLiteral("Select officeid from deployment_orderids where officeid = :officeid"),
              {{QStringLiteral("officeid"), officeid}})
        .next();
}

std::optional<DeploymentOrders::OpenedOrder> DeploymentOrders::openOrder(qint64 deploymentid)
{
    QSqlQuery q = m_con.exec(
        QStringLiteral("SELECT DISTINCT deployment_orderids.deploymentid,date_from,date_to FROM "
                       "deployment_orderids INNER JOIN deployment_orders ON "
                       "deployment_orderids.deploymentid = deployment_orders.deploymentid WHERE "
                       "deployment_orderids.deploymentid = :deploymentid"),
        {{QStringLiteral("deploymentid"), deploymentid}});
    if (!q.next())
        return std::nullopt;
    return OpenedOrder{q.value(0).toLongLong(), q.value(1).toDate(), q.value(2).toDate()};
}

// The month and year of today and the count of this year's orders + 1. The count alone would
// give a number twice if a header of the year were ever deleted, so a number already on a
// header is passed over. Called under the numbering lock, inside the add's transaction.
QString DeploymentOrders::allocateNumber()
{
    QSqlQuery q = m_con.exec(QStringLiteral(
        "SELECT concat(to_char(now()::date,'Mon'),'-',to_char(now()::date,'yyyy'),'-',"
        "COUNT(DISTINCT deploymentid)+1) AS results FROM deployment_orderids  WHERE "
        "EXTRACT(YEAR FROM NOW()) = EXTRACT(YEAR FROM exclusive_date::DATE)"));
    q.next();
    QString number = q.value(0).toString();
    while (m_con
               .exec(QStringLiteral("SELECT officeid FROM deployment_orderids WHERE "
                                    "deployment_order ILIKE :number"),
                     {{QStringLiteral("number"), SqlText::likeLiteral(number)}})
               .next())
        number = followingNumber(number);
    return number;
}

DeploymentOrders::AddResult DeploymentOrders::add(const AddRequest &r)
{
    if (r.workerId == 0 || r.officeid == 0 || !r.dateFrom.isValid() || !r.dateTo.isValid())
        throw std::invalid_argument("a worker, an office and both dates are needed");

    return m_con.transact([&] {
        AddResult result;
        result.number = r.numberLabel;
        result.check_dup = r.check_dup;
        const bool mayAllocate =
            r.status_all == QLatin1String("save") && r.check_dup == QLatin1String("no");
        if (!mayAllocate)
            return addToExistingOrder(r, result);
        if (m_con
                .exec(QStringLiteral("Select deploymentid from deployment_orderids where "
                                     "deployment_order ilike :number and officeid = :officeid"),
                      {{QStringLiteral("number"), SqlText::likeLiteral(r.numberLabel)},
                       {QStringLiteral("officeid"), r.officeid}})
                .next()) {
            result.check_dup = QStringLiteral("yes");
        } else {
            // The number is on no header yet, so the header is always a new one: taking over
            // another office's header of the same number would move that office's workers
            // into this order.
            m_con.lockNumbering(QStringLiteral("deployment"));
            result.number = allocateNumber();
            m_con.exec(QStringLiteral("Insert into deployment_orderids(deployment_order,"
                                      "officeid,exclusive_date) values(:number,:officeid,now())"),
                       {{QStringLiteral("number"), result.number},
                        {QStringLiteral("officeid"), r.officeid}});
            result.numberAllocated = true;
        }
        result.enableDone = true;
        QSqlQuery header =
            m_con.exec(QStringLiteral("Select deploymentid from deployment_orderids "
                                      "where deployment_order ilike :number"),
                       {{QStringLiteral("number"), SqlText::likeLiteral(result.number)}});
        if (!header.next())
            throw std::invalid_argument("the order has no header");
        result.deploymentid = header.value(0).toLongLong();
        insertLine(result.deploymentid, r);
        return result;
    });
}

void DeploymentOrders::insertLine(qint64 deploymentid, const AddRequest &r)
{
    m_con.exec(QStringLiteral("Insert into deployment_orders(deploymentid,jo_employeeid,"
                              "date_from,date_to) values(:deploymentid,:joid,:date_from,"
                              ":date_to)"),
               {{QStringLiteral("deploymentid"), deploymentid},
                {QStringLiteral("joid"), r.workerId},
                {QStringLiteral("date_from"), r.dateFrom},
                {QStringLiteral("date_to"), r.dateTo}});
}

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
    if (!q.next() || q.isNull(1))
        throw std::invalid_argument("the order has no header");
    if (q.value(0).toBool()) {
        result.check_dup = QStringLiteral("yes");
        result.enableDone = true;
    }
    if (r.status_all == QLatin1String("save"))
        result.enableDone = true;
    result.deploymentid = q.value(1).toLongLong();
    return result;
}

DeploymentOrders::RemoveResult DeploymentOrders::remove(qint64 deployment_ordersid,
                                                        const QString &number)
{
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
        int count = 0;
        while (lines.next())
            ++count;
        m_con.exec(
            QStringLiteral("Delete from deployment_orders WHERE deployment_ordersid = :line"),
            line);
        return count == 1 ? RemoveResult::RemovedLast : RemoveResult::Removed;
    });
}

void DeploymentOrders::changePeriod(const QString &number, const QDate &dateFrom,
                                    const QDate &dateTo)
{
    if (!dateFrom.isValid() || !dateTo.isValid())
        throw std::invalid_argument("both dates are needed");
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
    if (!q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

// --- the funding dialog ----------------------------------------------------------------------

QStringList DeploymentOrders::chargeDescriptions()
{
    return firstColumn(
        m_con.exec(QStringLiteral("Select description from funding_charges order by description")));
}

qint64 DeploymentOrders::chargeIdByDescription(const QString &description)
{
    QSqlQuery q = m_con.exec(
        QStringLiteral("SELECT fundingid FROM funding_charges WHERE description ILIKE :text"),
        {{QStringLiteral("text"), SqlText::likeLiteral(description)}});
    return q.next() ? q.value(0).toLongLong() : 0;
}

bool DeploymentOrders::hasUnchargedLine(const QString &number)
{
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
    m_con.exec(
        QStringLiteral("Update deployment_orders set fundingid = :fundid WHERE "
                       "deployment_ordersid = :line"),
        {{QStringLiteral("fundid"), fundingid}, {QStringLiteral("line"), deployment_ordersid}});
}

void DeploymentOrders::unassignCharge(qint64 deployment_ordersid)
{
    m_con.exec(QStringLiteral("Update deployment_orders set fundingid = null WHERE "
                              "deployment_ordersid = :line"),
               {{QStringLiteral("line"), deployment_ordersid}});
}

// --- the printed order -----------------------------------------------------------------------

Signatory DeploymentOrders::signatory(const QString &sigType)
{
    QSqlQuery q = m_con.exec(
        QStringLiteral("SELECT sig_type,upper(fullname) as fullname,positions,designations FROM "
                       "signatories where sig_type ilike :sig_type"),
        {{QStringLiteral("sig_type"), sigType}});
    if (!q.next())
        return {};
    return Signatory{q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

std::optional<DeploymentOrderDocument> DeploymentOrders::document(qint64 deploymentid)
{
    NamedQuery &header = m_con.catalogue().query(QStringLiteral("DeploymentQuery"));
    NamedQuery &inner = m_con.catalogue().query(QStringLiteral("Deploymentinner"));
    header.setParam(QStringLiteral("deployment"), deploymentid);
    header.refresh(m_con);
    inner.setParam(QStringLiteral("deployment"), deploymentid);
    inner.refresh(m_con);

    const report::ModelRows head(header.model());
    const report::ModelRows lines(inner.model());
    if (head.rowCount() == 0 || lines.rowCount() == 0)
        return std::nullopt;
    DeploymentOrderDocument d;
    d.number = head.value(0, QStringLiteral("deployment_order")).toString();
    d.officeType = head.value(0, QStringLiteral("office_type")).toString();
    d.shortname = head.value(0, QStringLiteral("shortname")).toString();
    d.mainOffice = head.value(0, QStringLiteral("main_office")).toString();
    d.dateFrom = head.value(0, QStringLiteral("date_from")).toDate();
    d.dateTo = head.value(0, QStringLiteral("date_to")).toDate();
    for (int row = 0; row < lines.rowCount(); ++row) {
        d.lines.push_back(
            {{QStringLiteral("fullname"), lines.value(row, QStringLiteral("fullname"))},
             {QStringLiteral("actual_shortname"),
              lines.value(row, QStringLiteral("actual_shortname"))},
             {QStringLiteral("description"), lines.value(row, QStringLiteral("description"))}});
    }
    d.preparedBy = signatory(QStringLiteral("deployment - prepared by"));
    d.notedBy = signatory(QStringLiteral("deployment - noted by"));
    return d;
}
