#pragma once

#include <QString>

class SettingsFile;

// The two set-up credential pairs that reveal the sign-up link on the log-in frame. They are
// not accounts. They live in section [Setup] of the settings file, so an office sets its own;
// the defaults have the agreed forms (five letters and that name + five digits for the
// unrestricted pair, four letters and that name + four digits for the restricted one).
struct SetupPairs
{
    QString unrestrictedUser = QStringLiteral("admin");
    QString unrestrictedPassword = QStringLiteral("admin20260");
    QString restrictedUser = QStringLiteral("temp");
    QString restrictedPassword = QStringLiteral("temp2026");

    static SetupPairs fromSettings(const SettingsFile &settings);

    enum class Match { None, Unrestricted, Restricted };
    // Exact comparison, letter case included.
    Match match(const QString &user, const QString &password) const;
};
