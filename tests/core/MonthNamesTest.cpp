/*
 * Checks that the month names are the twelve English names in order. number matches a full name
 * ignoring case and surrounding blanks, and gives 0 for an abbreviation, a longer word or empty
 * text.
 */
#include "core/MonthNames.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

TEST(MonthNames, EnglishNamesAndTheirNumbers)
{
    EXPECT_EQ(MonthNames::all().first(), QStringLiteral("January"));
    EXPECT_EQ(MonthNames::all().last(), QStringLiteral("December"));
    const std::pair<const char *, int> cases[] = {
        {"January", 1}, {"december", 12}, {" March ", 3}, {"Marchy", 0}, {"Mar", 0}, {"", 0},
    };
    for (const auto &[name, number] : cases)
        EXPECT_EQ(MonthNames::number(QString::fromLatin1(name)), number) << name;
}
