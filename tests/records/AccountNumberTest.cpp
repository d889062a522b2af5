#include "records/AccountNumber.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *typed;
    const char *stored;
};

class AccountNumberStored : public ::testing::TestWithParam<Case>
{
};

TEST_P(AccountNumberStored, ReordersOnlyTenDigitsBeginningWithNine)
{
    EXPECT_EQ(AccountNumber::stored(QString::fromLatin1(GetParam().typed)),
              QString::fromLatin1(GetParam().stored));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccountNumberStored,
    ::testing::Values(
        // ten digits beginning with 9: digits 4 to 9, then 1 to 3, then the tenth
        Case{"9123456780", "3456789120"}, Case{"9870000015", "0000019875"},
        Case{"9999999999", "9999999999"}, Case{"9000000001", "0000009001"},
        // any other first digit: as typed
        Case{"1234567890", "1234567890"}, Case{"0912345678", "0912345678"},
        Case{"8123456789", "8123456789"},
        // shorter numbers are kept as typed, never padded with a repeated digit
        Case{"912345678", "912345678"}, Case{"912", "912"}, Case{"9", "9"}, Case{"", ""}));

} // namespace
