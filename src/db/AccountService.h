#pragma once

#include "core/Roles.h"

#include <QList>
#include <QString>
#include <optional>

class TDataCon;

// Accounts in end_users and user_roless: log-in and sign-up for the program, account creation,
// password changes and the account list for talvoro-admin. It lives below the shell so that
// both share one way of hashing passwords and writing role rows.
class AccountService
{
public:
    struct Account
    {
        qint64 end_userid = 0;
        QString userfname;
        // The account's role row; none means no restriction.
        std::optional<RoleValues> roles;
    };

    enum class SignUpResult { Created, MissingFields, Duplicate };

    // One row of the account list; never the password hash.
    struct ListedAccount
    {
        qint64 end_userid = 0;
        QString end_username;
        QString userfname;
        QString userlname;
        std::optional<RoleValues> roles;
    };

    enum class PasswordResult { Changed, NoSuchAccount, SharedName };

    explicit AccountService(TDataCon &con) : m_con(con) {}

    // The first account (oldest) with this user name whose password matches exactly.
    std::optional<Account> log_on(const QString &username, const QString &password);

    // Refuses an empty user name or password, and an account with the same first name, last
    // name and user name (letter case ignored).
    SignUpResult checkSignUp(const QString &first, const QString &last, const QString &username,
                             const QString &password);
    // Creates the account (with the password hashed) and, when restricted, its role row, in one
    // transaction. Returns the new end_userid.
    qint64 signUp(const QString &first, const QString &last, const QString &username,
                  const QString &password, bool restricted);

    // True when an account has this user name, letter case ignored.
    bool userNameTaken(const QString &username);

    // Sets the password of the one account with exactly this user name (as log-in matches
    // it). A name that several accounts share is refused: which of them is meant is unknown.
    PasswordResult setPassword(const QString &username, const QString &password);

    // Every account, oldest first, with its role row.
    QList<ListedAccount> accounts();

private:
    TDataCon &m_con;
};
