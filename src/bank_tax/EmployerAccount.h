#pragma once

#include <QString>

class TDataCon;

// The city government's employer account at the bank (dbp_account; one row is used).
class EmployerAccount
{
public:
    explicit EmployerAccount(TDataCon &con) : m_con(con) {}

    struct Account
    {
        bool exists = false;
        qint64 dbp_accountid = 0;
        QString employer_name;
        QString employer_num;
    };
    Account load();

    // The bank's form of a ten-digit number typed with 9 first: characters 4 to 9, then 1 to
    // 3, then the last (9123456789 becomes 3456789129). Anything else is returned unchanged.
    static QString reorderedNumber(const QString &typed);

    enum class SaveOutcome { Saved, EmptyNumber, NotDigits };
    // numberTyped: the number was typed in this opening of the window. Only a typed number is
    // reordered; the stored one shown again is already in the bank's form, and reordering it
    // on every save would scramble it.
    SaveOutcome save(const Account &shown, const QString &name, const QString &number,
                     bool numberTyped);

    static constexpr char kEmptyNumber[] = "Please enter the account number.";

private:
    TDataCon &m_con;
};
