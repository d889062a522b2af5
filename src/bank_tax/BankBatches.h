#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class TDataCon;

// Bank batches (dbp_bath) of approved payrolls and the payrolls in them (dbp_bathlist).
// Each action runs in one transaction; failures of the database throw DbError.
class BankBatches
{
public:
    static constexpr char kPrefix[] = "DBP-PAYROLL-";

    explicit BankBatches(TDataCon &con) : m_con(con) {}

    // The trimmed month names ("January" ...) of this year's payrolls, in calendar order.
    QStringList payrollMonths();
    // The first day of that month of the year, invalid for an unknown name.
    static QDate monthDate(const QString &monthName, int year);

    enum class CreateOutcome { Created, Reused, NoApprovedPayroll };
    struct CreateResult
    {
        CreateOutcome outcome = CreateOutcome::NoApprovedPayroll;
        QString number;
    };
    // "Create" for the month (first day): an empty batch of any year is moved to the month and
    // kept; otherwise a new number is allocated. Two stations pressing it at once end on one
    // batch.
    CreateResult create(const QDate &month);

    enum class AddOutcome { Added, NoBatch, AlreadyInBatch, NotApproved };
    AddOutcome addPayroll(const QString &batchNumber, qint64 payroll_listids);
    // Takes the payroll out of its batch and makes it approved again; false when it was in none.
    bool removePayroll(qint64 payroll_listids);

    // The key of the batch of that number, 0 when there is none.
    qint64 batchId(const QString &batchNumber);
    // The month (first day) the batch was made for; invalid when there is no such batch.
    QDate batchMonth(const QString &batchNumber);

private:
    QString allocateNumber(const QDate &month);

    TDataCon &m_con;
};
