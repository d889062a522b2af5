/*
 * Checks EmployerAccount's rules for the stored employer number: which typed numbers are
 * reordered, that a reload saved unchanged keeps the stored value, and which inputs are refused.
 * Each case starts from an empty dbp_account, so load finds no record.
 */
#include "BankFixture.h"
#include "QtPrinters.h"

#include "bank_tax/EmployerAccount.h"

namespace {

class EmployerAccountTest : public BankFixture
{
protected:
    // Reads the one stored employer number.
    QString stored() const { return scalar("SELECT employer_num FROM dbp_account").toString(); }

    EmployerAccount account{con};
};

TEST_F(EmployerAccountTest, TypedNumberWithNineFirstIsReorderedOnceAndKeptOnTheNextSave)
{
    struct Case
    {
        const char *typed;
        const char *stored;
    };
    // In both cases led by 9, digits four to ten come first, then the second and third, then the
    // 9, so 9123456789 becomes 3456789129. A number led by 8, or one shorter than ten digits, is
    // stored as typed.
    const Case cases[] = {{"9123456789", "3456789129"},
                          {"9129456789", "9456789129"},
                          {"8123456789", "8123456789"},
                          {"912345", "912345"}}; // not a full number: as typed
    for (const Case &c : cases) {
        tdb.exec("DELETE FROM dbp_account");
        EXPECT_EQ(account.save(account.load(), "City of Brelos", c.typed, true),
                  EmployerAccount::SaveOutcome::Saved);
        EXPECT_EQ(stored(), c.stored) << c.typed;
        // Opened again and saved unchanged: the stored number is not typed again.
        const auto shown = account.load();
        ASSERT_TRUE(shown.exists);
        // Saving the loaded record with false as the last argument leaves the stored number and
        // the single row unchanged.
        account.save(shown, shown.employer_name, shown.employer_num, false);
        EXPECT_EQ(stored(), c.stored) << c.typed;
        EXPECT_EQ(scalar("SELECT count(*) FROM dbp_account").toInt(), 1);
    }
}

TEST_F(EmployerAccountTest, EmptyOrNonDigitNumberIsRefusedAndNothingStored)
{
    EXPECT_EQ(account.save(account.load(), "City", "", true),
              EmployerAccount::SaveOutcome::EmptyNumber);
    EXPECT_EQ(account.save(account.load(), "City", "12a4", true),
              EmployerAccount::SaveOutcome::NotDigits);
    // Eleven digits are refused with the same NotDigits outcome as a letter.
    EXPECT_EQ(account.save(account.load(), "City", "12345678901", true),
              EmployerAccount::SaveOutcome::NotDigits);
    EXPECT_EQ(scalar("SELECT count(*) FROM dbp_account").toInt(), 0);
}

} // namespace
