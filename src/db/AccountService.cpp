/*
 * Reads and writes accounts in end_users and their role rows in user_roless through TDataCon's
 * exec with named values and its transact. Passwords are hashed with PasswordHash before any
 * transaction opens. They are checked row by row in log_on, because each stored hash carries its
 * own salt. checkSignUp only reads and signUp does the writing, so callers run them in that order.
 * rolesFrom turns six role columns into RoleValues wherever a role row is read.
 */
#include "db/AccountService.h"

#include "core/PasswordHash.h"
#include "db/DataCon.h"

#include <QSqlQuery>

namespace {

// roles_1 .. roles_6 from six columns starting at first; an empty value hides nothing.
RoleValues rolesFrom(const QSqlQuery &q, int first)
{
    RoleValues values;
    for (int i = 0; i < 6; ++i)
        values.values[i] = q.value(first + i).isNull() ? 1 : q.value(first + i).toInt();
    return values;
}

} // namespace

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
    // Every account with exactly this user name is tried in end_userid order. The first whose hash
    // matches wins, so two accounts sharing a name and a password log in as the older one.
    while (q.next()) {
        if (PasswordHash::verify(q.value(2).toByteArray(), password)) {
            // roles starts empty and is filled only if a role row turns up below.
            account = Account{q.value(1).toLongLong(), q.value(0).toString(), std::nullopt};
            break;
        }
    }
    if (!account)
        return std::nullopt;
    QSqlQuery roles = m_con.exec(
        QStringLiteral("SELECT roles_1, roles_2, roles_3, roles_4, roles_5, roles_6 FROM "
                       "user_roless WHERE end_userid = :id"),
        {{QStringLiteral("id"), account->end_userid}});
    // Only the first role row returned is used. With none, roles stays empty, which means no
    // restriction.
    if (roles.next())
        account->roles = rolesFrom(roles, 0);
    return account;
}

AccountService::SignUpResult AccountService::checkSignUp(const QString &first, const QString &last,
                                                         const QString &username,
                                                         const QString &password)
{
    // Only the user name and password are required; empty first or last names go on to the
    // duplicate check.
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
    // Created here only means the check passed. Nothing has been written yet: signUp does that.
    return q.next() ? SignUpResult::Duplicate : SignUpResult::Created;
}

qint64 AccountService::signUp(const QString &first, const QString &last, const QString &username,
                              const QString &password, bool restricted)
{
    // Hashing runs before the transaction opens, so the costly argon2 work is not done inside the
    // transaction.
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
        // RETURNING yields a single row holding the new id; next() moves onto it before value(0)
        // is read.
        q.next();
        const qint64 id = q.value(0).toLongLong();
        // An account that is not restricted gets no role row, and log_on reads that as no
        // restriction.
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
        return id;
    });
}

bool AccountService::userNameTaken(const QString &username)
{
    // Case is ignored here, so "Ana" counts as taken when "ana" exists, although log_on and
    // setPassword match names exactly.
    return m_con
        .exec(QStringLiteral("SELECT 1 FROM end_users WHERE lower(end_username) = lower(:name) "
                             "LIMIT 1"),
              {{QStringLiteral("name"), username}})
        .next();
}

AccountService::PasswordResult AccountService::setPassword(const QString &username,
                                                           const QString &password)
{
    const QByteArray hash = PasswordHash::hash(password);
    return m_con.transact([&] {
        // FOR UPDATE: the account found cannot be renamed or removed before the write.
        QSqlQuery q = m_con.exec(QStringLiteral("SELECT end_userid FROM end_users WHERE "
                                                "end_username = :name FOR UPDATE"),
                                 {{QStringLiteral("name"), username}});
        // Every match is collected, not just the first, so a shared name is reported instead of
        // changing one of the accounts.
        QList<qint64> ids;
        while (q.next())
            ids.append(q.value(0).toLongLong());
        if (ids.isEmpty())
            return PasswordResult::NoSuchAccount;
        if (ids.size() > 1)
            return PasswordResult::SharedName;
        // The update targets the single id found, not the name, so only the row locked above
        // changes.
        m_con.exec(QStringLiteral("UPDATE end_users SET end_password = :hash WHERE end_userid = "
                                  ":id"),
                   {{QStringLiteral("hash"), QString::fromLatin1(hash)},
                    {QStringLiteral("id"), ids.first()}});
        return PasswordResult::Changed;
    });
}

QList<AccountService::ListedAccount> AccountService::accounts()
{
    // One role row per account is the rule; should a second exist, the list shows one of them
    // as log-in would take one.
    QSqlQuery q = m_con.exec(QStringLiteral(
        "SELECT u.end_userid, u.end_username, u.userfname, u.userlname, r.has_row, r.roles_1, "
        "r.roles_2, r.roles_3, r.roles_4, r.roles_5, r.roles_6 FROM end_users u LEFT JOIN "
        "LATERAL (SELECT true AS has_row, roles_1, roles_2, roles_3, roles_4, roles_5, roles_6 "
        "FROM user_roless WHERE user_roless.end_userid = u.end_userid LIMIT 1) r ON true ORDER "
        "BY u.end_userid"));
    QList<ListedAccount> list;
    while (q.next()) {
        ListedAccount a{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString(), std::nullopt};
        // has_row is true only when the lateral subquery found a row. A role row whose columns are
        // all NULL still counts and gives all 1s, while no row at all leaves roles empty.
        if (q.value(4).toBool())
            a.roles = rolesFrom(q, 5);
        list.append(a);
    }
    return list;
}
