/*
 * Checks log-ins and creates accounts in the end_users and user_roless tables. log_on() matches
 * the password in code against each stored hash, then reads the account's role row. checkSignUp()
 * only validates; signUp() writes the user row and, when restricted, a role row inside one
 * transaction.
 */
#include "shell/AccountService.h"

#include "core/PasswordHash.h"
#include "db/DataCon.h"

#include <QSqlQuery>

std::optional<AccountService::Account> AccountService::log_on(const QString &username,
                                                              const QString &password)
{
    // Passwords are hashed with a salt each, so the match happens here rather than in SQL;
    // the user name still has to match exactly.
    QSqlQuery q = m_con.exec(QStringLiteral("SELECT userfname, end_userid, end_password FROM "
                                            "end_users WHERE end_username = :name ORDER BY "
                                            "end_userid"),
                             {{QStringLiteral("name"), username}});
    std::optional<Account> account;
    // Rows come oldest first and the first hash that verifies wins, so a later account sharing the
    // name and password is never returned.
    while (q.next()) {
        if (PasswordHash::verify(q.value(2).toByteArray(), password)) {
            account = Account{q.value(1).toLongLong(), q.value(0).toString(), std::nullopt};
            break;
        }
    }
    // No user name match or no matching password both give no account.
    if (!account)
        return std::nullopt;
    QSqlQuery roles = m_con.exec(
        QStringLiteral("SELECT roles_1, roles_2, roles_3, roles_4, roles_5, roles_6 FROM "
                       "user_roless WHERE end_userid = :id"),
        {{QStringLiteral("id"), account->end_userid}});
    // Without a role row, roles stays empty; with one, each null column is read as 1.
    if (roles.next()) {
        RoleValues values;
        for (int i = 0; i < 6; ++i)
            values.values[i] = roles.value(i).isNull() ? 1 : roles.value(i).toInt();
        account->roles = values;
    }
    return account;
}

// Created here means only that the checks passed; nothing is written.
AccountService::SignUpResult AccountService::checkSignUp(const QString &first, const QString &last,
                                                         const QString &username,
                                                         const QString &password)
{
    if (username.isEmpty() || password.isEmpty())
        return SignUpResult::MissingFields;
    // Same names ignoring letter case; compared as text, so "%" or "_" in a name is no
    // wildcard.
    QSqlQuery q = m_con.exec(
        QStringLiteral("SELECT userfname FROM end_users WHERE lower(userfname) = lower(:first) "
                       "AND lower(userlname) = lower(:last) AND lower(end_username) = "
                       "lower(:name)"),
        {{QStringLiteral("first"), first},
         {QStringLiteral("last"), last},
         {QStringLiteral("name"), username}});
    // Any row that matches all three names, ignoring case, makes it a duplicate.
    return q.next() ? SignUpResult::Duplicate : SignUpResult::Created;
}

qint64 AccountService::signUp(const QString &first, const QString &last, const QString &username,
                              const QString &password, bool restricted)
{
    // The hash is computed before the transaction starts, so the transaction holds only the
    // inserts.
    const QByteArray hash = PasswordHash::hash(password);
    return m_con.transact([&] {
        QSqlQuery q = m_con.exec(
            QStringLiteral("INSERT INTO end_users(userfname, userlname, end_username, "
                           "end_password) VALUES (:first, :last, :name, :hash) RETURNING "
                           "end_userid"),
            {{QStringLiteral("first"), first},
             {QStringLiteral("last"), last},
             {QStringLiteral("name"), username},
             {QStringLiteral("hash"), QString::fromLatin1(hash)}});
        // RETURNING yields the new end_userid, which the role row then references.
        q.next();
        const qint64 id = q.value(0).toLongLong();
        // Unrestricted accounts get no role row, which log_on() reads as no restriction.
        if (restricted) {
            const RoleValues r = Roles::restrictedAccount();
            m_con.exec(QStringLiteral("INSERT INTO user_roless(roles_1, roles_2, roles_3, "
                                      "roles_4, roles_5, roles_6, end_userid) VALUES (:r1, :r2, "
                                      ":r3, :r4, :r5, :r6, :id)"),
                       {{QStringLiteral("r1"), r.values[0]},
                        {QStringLiteral("r2"), r.values[1]},
                        {QStringLiteral("r3"), r.values[2]},
                        {QStringLiteral("r4"), r.values[3]},
                        {QStringLiteral("r5"), r.values[4]},
                        {QStringLiteral("r6"), r.values[5]},
                        {QStringLiteral("id"), id}});
        }
        // The id is the transaction's result and also signUp()'s return value.
        return id;
    });
}
