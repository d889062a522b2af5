#pragma once

#include "core/Roles.h"

#include <QString>
#include <optional>

class TDataCon;

// Log-in and sign-up against end_users and user_roless.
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

private:
    TDataCon &m_con;
};
