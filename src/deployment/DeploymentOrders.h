#pragma once

#include "deployment/DeploymentOrderReport.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class TDataCon;

// Deployment orders: the header (deployment_orderids) with its number and office, and one line
// per worker (deployment_orders) with the period and the funding charge. Every statement of the
// deployment frame, its funding dialog and its printed order is here; the screens keep only
// their state texts ("save"/"edit", "no"/"yes", the number label) and hand them over.
//
// Failures of the database throw DbError (see TDataCon); a write that does more than one
// statement runs in one transaction.
class DeploymentOrders
{
public:
    // The label of the order number before an order has one.
    static constexpr char kNoNumber[] = "#";

    explicit DeploymentOrders(TDataCon &con) : m_con(con) {}

    // --- the frame ---------------------------------------------------------------------------

    // Whether the office has ever had an order: it decides whether the candidates are
    // filtered by the period.
    bool officeHasOrders(qint64 officeid);

    struct OpenedOrder
    {
        qint64 deploymentid = 0;
        QDate dateFrom;
        QDate dateTo;
    };
    // The order and the period of its first line; nothing when it has no line.
    std::optional<OpenedOrder> openOrder(qint64 deploymentid);

    // What the frame knows when a worker is added.
    struct AddRequest
    {
        QString numberLabel = QLatin1String(kNoNumber); // the order's number, or "#"
        qint64 officeid = 0;
        QString status_all = QStringLiteral("save"); // "save": a new order; "edit": opened
        QString check_dup = QStringLiteral("no");    // "yes" once the new order's header exists
        qint64 workerId = 0;
        QDate dateFrom;
        QDate dateTo;
    };
    struct AddResult
    {
        QString number; // the order's number, new or kept
        qint64 deploymentid = 0;
        QString check_dup; // "yes" when the header was already there
        bool enableDone = false;
        bool numberAllocated = false; // this add created the header
    };
    // Puts the worker on the order. The first worker of a new order gives it the next number of
    // the year and creates its header; header and line are written in one transaction, and the
    // number is allocated under the "deployment" numbering lock so that two workstations never
    // hand out the same one. Throws std::invalid_argument without a worker, dates or office, or
    // when the order named by the label has no header (nothing is written then).
    AddResult add(const AddRequest &request);

    enum class RemoveResult { HasContract, RemovedLast, Removed };
    // Takes a line off the order, unless a contract was made from it. The header stays, even
    // when this was its last line, and its number is never reused.
    RemoveResult remove(qint64 deployment_ordersid, const QString &number);

    // Gives every line of the order the new period.
    void changePeriod(const QString &number, const QDate &dateFrom, const QDate &dateTo);

    // The key of the order with this number, nothing when there is none.
    std::optional<qint64> deploymentIdByNumber(const QString &number);

    // --- the funding dialog ------------------------------------------------------------------

    QStringList chargeDescriptions();
    // The key of the charge with this description (letter case ignored), 0 when none.
    qint64 chargeIdByDescription(const QString &description);
    // Whether a line of the order is still without a charge.
    bool hasUnchargedLine(const QString &number);
    // The charges the order's lines are charged to, by description.
    QStringList chargesUsedOn(const QString &number);
    void assignCharge(qint64 deployment_ordersid, qint64 fundingid);
    void unassignCharge(qint64 deployment_ordersid);

    // --- the printed order -------------------------------------------------------------------

    // Reads the order through the statements of DeploymentQuery and Deploymentinner (their
    // models are left alone) and the two signatories. Nothing when the order has no line.
    std::optional<DeploymentOrderDocument> document(qint64 deploymentid);

private:
    AddResult addFirstLine(const AddRequest &request, AddResult result);
    AddResult addToExistingOrder(const AddRequest &request, AddResult result);

    TDataCon &m_con;
};
