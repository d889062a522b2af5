#pragma once

#include <QStringList>
#include <array>

// What a user's role values hide on the ribbon after log-in.
//
// Values per tab: 0 hides the tab; on "DTR" -3 and -4, on "Payroll" -3, -4 and -6 hide some of
// its buttons; any other value hides nothing. An account without a role row hides nothing.
struct RoleValues
{
    // roles_1 .. roles_6 in column order.
    std::array<int, 6> values{1, 1, 1, 1, 1, 1};
};

struct HiddenCommands
{
    QStringList tabs;    // tab captions
    QStringList buttons; // button captions
    // The separator standing before "Special Payroll".
    bool specialPayrollSeparator = false;

    bool operator==(const HiddenCommands &) const = default;
};

namespace Roles {

HiddenCommands hiddenBy(const RoleValues &roles);

// The role row of an account created through the restricted set-up pair.
RoleValues restrictedAccount();

} // namespace Roles
