/*
 * Reads the two set-up pairs from section [Setup], passing each field's default as the fallback,
 * and tells which pair a typed user and password match.
 */
#include "shell/SetupPairs.h"

#include "ui/SettingsFile.h"

SetupPairs SetupPairs::fromSettings(const SettingsFile &settings)
{
    SetupPairs p;
    p.unrestrictedUser = settings.text("Setup", "UnrestrictedUser", p.unrestrictedUser);
    p.unrestrictedPassword = settings.text("Setup", "UnrestrictedPassword", p.unrestrictedPassword);
    p.restrictedUser = settings.text("Setup", "RestrictedUser", p.restrictedUser);
    p.restrictedPassword = settings.text("Setup", "RestrictedPassword", p.restrictedPassword);
    return p;
}

SetupPairs::Match SetupPairs::match(const QString &user, const QString &password) const
{
    // The unrestricted pair is tested first, so it wins when both pairs are set to the same
    // values.
    if (user == unrestrictedUser && password == unrestrictedPassword)
        return Match::Unrestricted;
    if (user == restrictedUser && password == restrictedPassword)
        return Match::Restricted;
    return Match::None;
}
