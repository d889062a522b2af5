/*
 * Checks the four forms a worker's name takes: last name first, first name first, payroll form and
 * group form. Names are upper-cased, ñ included, and the middle name shrinks to its initial. A
 * missing suffix still leaves a trailing blank.
 */
#include "core/NameFormat.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    PersonName name;
    const char *lastFirst;
    const char *firstFirst;
    const char *payroll;
};

TEST(NameFormat, FormsOfAWorkersName)
{
    // The payroll form moves the suffix before the initial, drops the suffix's period and trims
    // the blanks that the other two forms keep. The group form is the payroll form plus " ET AL.",
    // which gives two blanks between them.
    const Case cases[] = {
        {{"Juan", "Pascual", "dela Cruz", "Jr."},
         "DELA CRUZ, JUAN P. JR.",
         "JUAN P. DELA CRUZ JR.",
         "DELA CRUZ, JUAN JR P. "},
        {{"Maria", "", "Santos", ""}, "SANTOS, MARIA ", "MARIA SANTOS ", "SANTOS, MARIA "},
        {{"Niño", "ñolasco", "Peñaflor", ""},
         "PEÑAFLOR, NIÑO Ñ. ",
         "NIÑO Ñ. PEÑAFLOR ",
         "PEÑAFLOR, NIÑO Ñ. "},
        {{" Ana ", "Reyes", " Lim ", "III"},
         " LIM ,  ANA  R. III",
         " ANA  R.  LIM  III",
         "LIM, ANA III R. "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lastFirst);
        EXPECT_EQ(NameFormat::lastNameFirst(c.name), QString::fromUtf8(c.lastFirst));
        EXPECT_EQ(NameFormat::firstNameFirst(c.name), QString::fromUtf8(c.firstFirst));
        EXPECT_EQ(NameFormat::payrollForm(c.name), QString::fromUtf8(c.payroll));
    }
    EXPECT_EQ(NameFormat::groupForm({"Juan", "Pascual", "dela Cruz", "Jr."}),
              QStringLiteral("DELA CRUZ, JUAN JR P.  ET AL."));
}

} // namespace
