/*
 * Checks which tabs and buttons a user's role values hide. Each of the six columns guards one tab,
 * and a value of 0 hides that tab. In the DTR and Payroll columns some negative values hide only a
 * set of buttons, and the payroll ones also hide the special payroll separator. Any other value
 * hides nothing.
 */
#include "core/Roles.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Button names must match exactly, including the trailing blank after Biometric Management.
const QStringList kDtrLimited{"Generate DTR's", "Holidays"};
const QStringList kDtrMoreLimited{"Generate DTR's", "Holidays", "Biometric Management "};
const QStringList kPayrollLimited{"Salary history for Employee", "Approved Payroll",
                                  "Payroll template", "Payroll Update", "Special Payroll"};

TEST(Roles, EachValueOfEachColumnHidesWhatTheRoleTableSays)
{
    struct Case
    {
        int column; // 0 = roles_1
        int value;
        QStringList tabs;
        QStringList buttons;
        bool separator;
    };
    const QStringList payrollMore = QStringList{"Time Book and Payroll"} + kPayrollLimited;
    const Case cases[] = {
        {0, 0, {"Employee's Profile"}, {}, false},
        {1, 0, {"Deployment"}, {}, false},
        {2, 0, {"Contract"}, {}, false},
        {3, 0, {"DTR"}, {}, false},
        {3, -3, {}, kDtrLimited, false},
        {3, -4, {}, kDtrMoreLimited, false},
        {3, -6, {}, {}, false},
        {4, 0, {"Payroll"}, {}, false},
        {4, -3, {}, kPayrollLimited, true},
        {4, -4, {}, payrollMore, true},
        {4, -6, {}, payrollMore, true},
        {5, 0, {"Library"}, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "roles_" << c.column + 1 << " = " << c.value);
        // A default RoleValues hides nothing, as the next test shows, so only the one column set
        // here has any effect.
        RoleValues roles;
        roles.values[c.column] = c.value;
        const HiddenCommands hidden = Roles::hiddenBy(roles);
        EXPECT_EQ(hidden.tabs, c.tabs);
        // Button order is not part of the rule, so both lists are sorted; tabs are compared in
        // order.
        QStringList buttons = hidden.buttons;
        QStringList expected = c.buttons;
        buttons.sort();
        expected.sort();
        EXPECT_EQ(buttons, expected);
        EXPECT_EQ(hidden.specialPayrollSeparator, c.separator);
    }
}

TEST(Roles, AnyOtherValueHidesNothing)
{
    for (int column = 0; column < 6; ++column) {
        for (int value : {1, 2, -1, -2, -5, 99}) {
            RoleValues roles;
            roles.values[column] = value;
            EXPECT_EQ(Roles::hiddenBy(roles), HiddenCommands{}) << column << " " << value;
        }
    }
    EXPECT_EQ(Roles::hiddenBy(RoleValues{}), HiddenCommands{});
}

TEST(Roles, RestrictedAccountSeesOnlyDtrAndPrintingPayroll)
{
    // The restricted values hide four tabs but keep the DTR and Payroll tabs. Within those,
    // printing, carding and final update stay, while biometric management and payroll editing are
    // hidden.
    const HiddenCommands hidden = Roles::hiddenBy(Roles::restrictedAccount());
    EXPECT_EQ(hidden.tabs,
              (QStringList{"Employee's Profile", "Deployment", "Contract", "Library"}));
    for (const char *kept :
         {"Print Time Book and Payroll", "Carding", "Final Update Payroll", "DTR"})
        EXPECT_FALSE(hidden.buttons.contains(QLatin1String(kept))) << kept;
    for (const char *gone : {"Biometric Management ", "Time Book and Payroll", "Payroll Update"})
        EXPECT_TRUE(hidden.buttons.contains(QLatin1String(gone))) << gone;
}

} // namespace
