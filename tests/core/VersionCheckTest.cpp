/*
 * Checks that differ compares version strings as decimal numbers, so 1.0, 1 and 1.00 are equal,
 * and that it gives no answer when either string is empty or not a number.
 */
#include "core/VersionCheck.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(VersionCheck, ComparesAsDecimalNumbers)
{
    struct Case
    {
        const char *installed;
        const char *newest;
        std::optional<bool> differ;
    };
    const Case cases[] = {
        {"1.0", "1", false}, {"1.0", "1.00", false},    {"1.0", "1.1", true},
        {"2", "1.9", true},  {"1.0", "", std::nullopt}, {"abc", "1.0", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VersionCheck::differ(QLatin1String(c.installed), QLatin1String(c.newest)),
                  c.differ)
            << c.installed << " / " << c.newest;
}

} // namespace
