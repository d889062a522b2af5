#pragma once

#include <QList>
#include <QString>

class TDataCon;

// Matching the bank's list of opened accounts (dbp_tempaccount, read only) to workers: the
// account number goes into the worker's record, and the worker's name parts can be corrected
// to the bank's spelling.
class AccountMatching
{
public:
    explicit AccountMatching(TDataCon &con) : m_con(con) {}

    struct BankRow
    {
        QString emp_name; // periods removed
        QString account_num;
    };
    // The rows still offered (status NULL), in the table's order of insertion.
    QList<BankRow> bankRows();

    enum class AssignOutcome { Assigned, NoData, Ambiguous, HeldByOther };
    struct AssignResult
    {
        AssignOutcome outcome = AssignOutcome::NoData;
        qint64 jo_employeeid = 0;
        QString holder; // HeldByOther: the worker who has the number
    };
    // Gives the account number to the one worker whose pay-name form matches the pattern (the
    // "JO System" text + "%"). The match is made again here, so a list on the screen that has
    // gone stale cannot give the number to the wrong worker.
    AssignResult assign(const QString &account_num, const QString &pattern);

    struct NameParts
    {
        QString employee_fname;
        QString employee_mname;
        QString employee_lname;
        QString employee_ext;
    };
    NameParts nameParts(qint64 jo_employeeid);
    // Stores the trimmed parts; false when one is longer than its column (nothing written).
    bool correctName(qint64 jo_employeeid, const NameParts &parts);

    struct ImportResult
    {
        bool ok = false;
        QString error; // the first malformed line, with its number
        int imported = 0;
        int skipped = 0;
    };
    // Loads the bank's list from CSV text (account holder name, account number; a first line
    // naming the columns is skipped). Nothing is imported when a line is malformed.
    ImportResult importCsv(const QString &text);

    static constexpr char kHeldBy[] = "This account number belongs to %1.";

private:
    TDataCon &m_con;
};
