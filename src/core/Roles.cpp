/*
 * Turns a user's six role values into the ribbon captions to hide. Column order follows
 * kTabOfColumn, and a 0 hides that whole tab. The DTR and Payroll values also hide buttons through
 * the two helpers. restrictedAccount gives the role row that a restricted sign-up writes.
 */
#include "core/Roles.h"

namespace Roles {
namespace {

const char *const kTabOfColumn[6] = {
    "Employee's Profile", "Deployment", "Contract", "DTR", "Payroll", "Library"};

void hideDtrButtons(int value, HiddenCommands &hidden)
{
    // -4 hides everything -3 hides, plus biometric management.
    if (value == -3 || value == -4)
        hidden.buttons << QStringLiteral("Generate DTR's") << QStringLiteral("Holidays");
    if (value == -4)
        hidden.buttons << QStringLiteral("Biometric Management ");
}

void hidePayrollButtons(int value, HiddenCommands &hidden)
{
    // -3 leaves "Time Book and Payroll" showing, while -4 and -6 hide it. All three values hide
    // the other five payroll buttons and the separator.
    if (value == -4 || value == -6)
        hidden.buttons << QStringLiteral("Time Book and Payroll");
    if (value == -3 || value == -4 || value == -6) {
        hidden.buttons << QStringLiteral("Salary history for Employee")
                       << QStringLiteral("Approved Payroll") << QStringLiteral("Payroll template")
                       << QStringLiteral("Payroll Update") << QStringLiteral("Special Payroll");
        hidden.specialPayrollSeparator = true;
    }
}

} // namespace

HiddenCommands hiddenBy(const RoleValues &roles)
{
    HiddenCommands hidden;
    for (int column = 0; column < 6; ++column) {
        if (roles.values[column] == 0)
            hidden.tabs << QLatin1String(kTabOfColumn[column]);
    }
    // A 0 on DTR or Payroll hides only the tab; the helpers add nothing for it because they match
    // negative values only.
    hideDtrButtons(roles.values[3], hidden);
    hidePayrollButtons(roles.values[4], hidden);
    return hidden;
}

RoleValues restrictedAccount()
{
    // Traced: columns 0, 1, 2 and 5 are 0, so four tabs are hidden. DTR -4 hides three buttons,
    // and Payroll -6 hides six buttons and the separator.
    return RoleValues{{0, 0, 0, -4, -6, 0}};
}

} // namespace Roles
