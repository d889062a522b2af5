/*
 * Tests the BIR_list query and TaxRegister: who is listed for the current year, and how marking,
 * resetting and CTC updates change a worker's row.
 */
#include "BankFixture.h"
#include "QtPrinters.h"

#include "bank_tax/TaxRegister.h"

namespace {

class TaxRegisterTest : public BankFixture
{
protected:
    // Adds a one-day contract that starts and ends on from, which is enough to place the worker in
    // that date's year.
    void addContract(qint64 worker, const QDate &from)
    {
        tdb.exec("INSERT INTO contract_services(jo_employeeid, cdate_from, cdate_to) VALUES "
                 "(:w, :f, :f)",
                 {{"w", worker}, {"f", from}});
    }

    TaxRegister reg{con};
};

TEST_F(TaxRegisterTest, ListShowsThisYearsContractedWorkersOnce)
{
    // Two contracts this year still give one listing, and the middle name adds the M. initial
    // together with the trailing space.
    const qint64 ana = addWorker("Santos", "Ana", "", "Maria");
    addContract(ana, month(1));
    addContract(ana, month(7));
    const qint64 old = addWorker("Reyes", "Ben", "");
    // This worker's only contract is last December, so even a search by his name lists nobody.
    addContract(old, QDate(year() - 1, 12, 1));
    EXPECT_EQ(listed("BIR_list", {{"value", "%"}}, "fullname"), QStringList{"Santos, Ana M. "});
    EXPECT_TRUE(listed("BIR_list", {{"value", "rey%"}}, "fullname").isEmpty());
}

TEST_F(TaxRegisterTest, MarkingResettingAndTheCertificate)
{
    const qint64 ana = addWorker("Santos", "Ana", "");
    tdb.exec("UPDATE jo_emplyee SET tin_no = '111-222', reg_bir = 2001");
    // An empty TIN is stored empty and the worker is still registered for this year.
    EXPECT_TRUE(reg.markRegistered(ana, ""));
    EXPECT_EQ(scalar("SELECT reg_bir FROM jo_emplyee").toInt(), year());
    EXPECT_EQ(scalar("SELECT tin_no FROM jo_emplyee").toString(), "");
    // A TIN with a letter is refused, while one made of digits and dashes is stored as given.
    EXPECT_FALSE(reg.markRegistered(ana, "12a"));
    EXPECT_TRUE(reg.markRegistered(ana, "123-456-789"));
    EXPECT_EQ(scalar("SELECT tin_no FROM jo_emplyee").toString(), "123-456-789");
    // Resetting puts reg_bir back to 0.
    reg.reset(ana);
    EXPECT_EQ(scalar("SELECT reg_bir FROM jo_emplyee").toInt(), 0);

    // The number and place are trimmed before they are stored.
    reg.updateCtc(ana, " 0012 ", " Brelos ", QDate(2026, 2, 3));
    auto ctc = reg.ctc(ana);
    EXPECT_EQ(ctc.ctc_no, "0012");
    EXPECT_EQ(ctc.ctc_place, "Brelos");
    EXPECT_EQ(ctc.ctc_date, QDate(2026, 2, 3));
    // An invalid QDate is stored as NULL.
    reg.updateCtc(ana, "0012", "Brelos", QDate());
    EXPECT_TRUE(scalar("SELECT ctc_date FROM jo_emplyee").isNull());
}

} // namespace
