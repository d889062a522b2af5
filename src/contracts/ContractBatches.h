#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class TDataCon;

// Contract batches: the header (contract_servids) with its control number and office, and one
// line per worker (contract_services) drawn from a deployment line. The statements of "New
// Contracts" and "View Contracts" that add and remove lines are here; the screens keep their
// state texts (the number label, "save", "no"/"yes") and hand them over.
//
// Failures of the database throw DbError; each action runs in one transaction.
class ContractBatches
{
public:
    // The label of the contract number before a batch exists.
    static constexpr char kNoNumber[] = "#";

    explicit ContractBatches(TDataCon &con) : m_con(con) {}

    struct AddRequest
    {
        QString numberLabel = QLatin1String(kNoNumber); // the batch's number, or "#"
        qint64 officeid = 0;
        qint64 fundid = 0;
        // "save": the first add of a "New Contracts" visit makes the batch; anything else
        // ("View Contracts") only adds to a batch that exists.
        QString ContractStatus = QStringLiteral("save");
        QString check_dup = QStringLiteral("no"); // "yes" once the shown number has a header
        qint64 workerId = 0;
        qint64 deployment_ordersid = 0;
        QDate dateFrom; // the candidate's deployment period
        QDate dateTo;
    };
    enum class AddOutcome {
        Added,
        Ignored, // no candidate, office or charge: nothing to do
        Stale,   // the line is already in a batch of the office (another station took it)
        NoBatch, // "View Contracts": the shown number has no batch of this office
    };
    struct AddResult
    {
        AddOutcome outcome = AddOutcome::Ignored;
        QString number; // the batch's number, new or kept
        QString check_dup;
        qint64 contract_ids = 0;
        double rate = 0; // the new line's rate
        bool numberAllocated = false;
    };
    AddResult add(const AddRequest &request);

    enum class RemoveOutcome {
        Removed,
        OnlyLine, // "New Contracts" never empties a batch ("Unable to Delete!")
        Paid,     // the worker has a pay record under the batch ("Unable to delete!")
        Gone,     // the line no longer exists
    };
    // fromNewContracts: the batch keeps at least one line.
    RemoveOutcome remove(qint64 contract_servid, bool fromNewContracts);

    // The charges the funding drop-down offers when it opens, and the flags it resets:
    // general_statusup (a charge was saved meanwhile) or onchange_event ("Change" pressed) give
    // every charge; otherwise every charge when a line of the shown order has none, else that
    // order's own charges.
    struct FundingFlags
    {
        int general_statusup = 0;
        int onchange_event = 0;
    };
    QStringList fundingChoices(FundingFlags &flags, const QString &deploymentNumber);

    // The batch of that number and office, 0 when there is none.
    qint64 batchId(const QString &number, qint64 officeid);
    // The number of the deployment order, empty when there is none.
    QString orderNumber(qint64 deploymentid);

private:
    struct LineState
    {
        bool exists = false;
        bool taken = false; // already in a batch of the office
        double rate = 0;
        qint64 contract_ids = 0; // the batch of the shown number and office, 0 when none
    };
    LineState lockLine(const AddRequest &request);
    void createBatch(qint64 officeid, AddResult &out);
    QString allocateNumber();

    TDataCon &m_con;
};
