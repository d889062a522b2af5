#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDataCon;

// The time book's actions on payrolls (payroll_listid) and their members (payroll_listemp):
// making the payroll number current, adding a released contract, removing a member. The
// screen and talvoro-admin share these; each action is one transaction that locks the payroll
// row and checks again what the screen showed, since another station may have changed it.
//
// payroll_type: 1 DBP (workers with a bank account), 0 No DBP. Release status of the records a
// type takes: 1 for DBP, 2 for No DBP. Failures of the database throw DbError.
class PayrollTimeBook
{
public:
    static constexpr char kNoNumber[] = "- - - -";

    explicit PayrollTimeBook(TDataCon &con) : m_con(con) {}

    static int releaseStatus(int payroll_type) { return payroll_type == 1 ? 1 : 2; }

    struct Charge
    {
        bool found = false;
        qint64 fundingid = 0;
        QVariant officeid; // NULL when the charge has no office
    };
    QStringList chargeDescriptions();
    Charge findCharge(const QString &description);
    // Trimmed English month names of this year with finished records under the charge.
    QStringList months(qint64 fundingid);
    // Contracts whose records are released with that status for the charge and month.
    int readyCount(qint64 fundingid, const QDate &month, int releaseStatus);

    struct Current
    {
        QString number;
        qint64 payroll_listids = 0;
        bool created = false;
    };
    // "Create": the year's payroll without members with the lowest number, its type rewritten,
    // else a new payroll numbered "payroll-YYYY-N" (this year's payrolls + 1, or the next free).
    Current create(qint64 fundingid, const QVariant &officeid, const QDate &month,
                   int payroll_type);

    enum class PickerCheck { Nothing, UnableToMerge, Open };
    PickerCheck checkPicker(const QString &number, int payroll_type, int readyCount);

    struct AddRequest
    {
        QString number;
        qint64 contract_ids = 0; // 0: no contract selected
        qint64 fundingid = 0;
        QDate month; // first day
        int payroll_type = 1;
    };
    enum class AddOutcome {
        Nothing,        // no contract selected, or no such payroll
        UnableToMerge,  // members of another charge or type, or in a bank batch
        DifferentMonth, // members of another month: nothing written
        Moved,          // no members, another month: moved, nothing added ("Please click again!")
        Added,
    };
    struct AddResult
    {
        AddOutcome outcome = AddOutcome::Nothing;
        int added = 0;
    };
    AddResult add(const AddRequest &request);

    enum class RemoveOutcome { Nothing, Removed, Emptied };
    // A member by its own key (the screen) or by its pay record (talvoro-admin).
    RemoveOutcome removeMember(const QString &number, qint64 payroll_listempid);
    RemoveOutcome removeRecord(const QString &number, qint64 dtr_payrollid);

    // The payroll of that number, 0 when there is none.
    qint64 payrollId(const QString &number);

private:
    RemoveOutcome remove(const QString &number, const char *memberColumn, qint64 key);

    TDataCon &m_con;
};
