/*
 * Drives the bank and tax screens as a clerk would, against a fixture database seeded with one
 * worker who has an account number, one payroll under a new charge and her pay on it. Each test
 * builds a screen on the shared connection con and calls its actions directly instead of clicking.
 * It then checks the widgets, the rows written and the message texts collected in shown. Some
 * tests reopen a screen after the first one is gone, so what is checked is the stored state rather
 * than the widget.
 */
#include "BankFixture.h"
#include "QtPrinters.h"

#include "bank_tax/BirListPanel.h"
#include "bank_tax/TBIR_UpdateForms.h"
#include "bank_tax/TDBP_EmployerForms.h"
#include "bank_tax/TDBP_ExportForms.h"
#include "bank_tax/TDBP_PayrollFrames.h"
#include "bank_tax/TDBP_TempAccountForms.h"
#include "report/ReportPreview.h"
#include "ui/DateBox.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

class BankScreensTest : public BankFixture
{
protected:
    // The base setup runs first, because the helpers below write through its database. The seeded
    // payroll is the single approved row the first test expects to see under March.
    void SetUp() override
    {
        BankFixture::SetUp();
        ana = addWorker("Santos", "Ana", "1111111111");
        payroll = addPayroll("payroll-x-1", 3, addCharge(1));
        addPay(payroll, ana, 1500.25);
    }
    // Flattens shown into its texts so a whole message sequence can be compared in one assertion;
    // the list is empty when nothing was shown.
    QStringList shownTexts() const
    {
        QStringList out;
        for (const auto &s : shown)
            out.append(s.text);
        return out;
    }
    // Builds the month label with the English locale, so the expected text does not depend on the
    // machine's locale.
    static QString marchName() { return QLocale(QLocale::English).standaloneMonthName(3); }
    // Makes the given row current through the index of its first column. The frame actions that
    // follow in the tests act on that current row.
    static void selectRow(QTableView *grid, int row)
    {
        grid->setCurrentIndex(grid->model()->index(row, 0));
    }

    // Keys of the seeded worker and payroll, filled in by SetUp.
    qint64 ana = 0, payroll = 0;
};

TEST_F(BankScreensTest, AClerkBatchesTheMonthsPayrollAndShowsTheDbpReport)
{
    TDBP_PayrollFrames frame(con);
    EXPECT_EQ(frame.monthBox()->findText(marchName()), 0);
    EXPECT_EQ(frame.approvedGrid()->model()->rowCount(), 0);
    // Adding before any batch exists only raises a message. Comparing the whole list also shows
    // that no other message came before it.
    frame.addSelected();
    EXPECT_EQ(shownTexts(), QStringList{"Please create batch control first!"});
    frame.updateBatch();
    EXPECT_EQ(shownTexts().last(), "Select month first!");

    // Choosing a month sets date_string to that month's ISO date and loads its approved payrolls;
    // the seeded payroll is the only row.
    frame.chooseMonth(marchName());
    EXPECT_EQ(frame.date_string(), month(3).toString(Qt::ISODate));
    ASSERT_EQ(frame.approvedGrid()->model()->rowCount(), 1);
    // The first batch of the month gets number(1), which the label then shows.
    frame.createBatch();
    EXPECT_EQ(frame.batchLabel()->text(), number(1));
    selectRow(frame.approvedGrid(), 0);
    // Moving the selected payroll takes it off the approved grid and puts it on the batch grid.
    frame.addSelected();
    EXPECT_EQ(frame.approvedGrid()->model()->rowCount(), 0);
    EXPECT_EQ(frame.batchGrid()->model()->rowCount(), 1);

    // Export stays disabled until report 0 is chosen. That report renders one page for the single
    // batched payroll, and choosing report 1 disables export again.
    EXPECT_FALSE(frame.exportButton()->isEnabled());
    frame.chooseReport(0);
    EXPECT_TRUE(frame.exportButton()->isEnabled());
    ASSERT_NE(frame.viewer()->report(), nullptr);
    EXPECT_EQ(frame.viewer()->report()->pageCount(), 1);
    frame.chooseReport(1);
    EXPECT_FALSE(frame.exportButton()->isEnabled());

    // Removing reverses the move, so both grids return to their counts from before the add.
    selectRow(frame.batchGrid(), 0);
    frame.removeSelected();
    EXPECT_EQ(frame.approvedGrid()->model()->rowCount(), 1);
    EXPECT_EQ(frame.batchGrid()->model()->rowCount(), 0);
}

TEST_F(BankScreensTest, CreateWithoutApprovedPayrollsOfTheMonthIsRefused)
{
    TDBP_PayrollFrames frame(con);
    frame.chooseMonth(QLocale(QLocale::English).standaloneMonthName(4));
    // April has no approved payroll, so creating a batch shows exactly one refusal and leaves the
    // label empty.
    frame.createBatch();
    EXPECT_EQ(shownTexts(), QStringList{"Unable to create!"});
    EXPECT_TRUE(frame.batchLabel()->text().isEmpty());
}

TEST_F(BankScreensTest, ExportWindowWritesTheFileAndListsItInTheHistory)
{
    // The employer record and a batch holding the payroll are written directly, without going
    // through the frames.
    setEmployer("1234567890", "City");
    putInBatch(addBatch(number(1), month(3)), payroll);
    QTemporaryDir dir;
    const QString path = dir.filePath("march.dbp");
    {
        TDBP_ExportForms window(con, path, number(1), {});
        window.load();
    }
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.startsWith("Wrote ")) << shown[0].text.toStdString();
    EXPECT_TRUE(QFile::exists(path));
    // A fresh window on the same path lists the earlier export as one row in its history grid.
    TDBP_ExportForms again(con, path, number(1), {});
    EXPECT_EQ(again.historyGrid()->rowCount(), 1);
}

TEST_F(BankScreensTest, EmployerWindowAsksAndReordersOnlyATypedNumber)
{
    {
        TDBP_EmployerForms window(con);
        // With no stored account the button reads Save, and saving an empty number only asks for
        // one.
        EXPECT_EQ(window.saveButton()->text(), "Save");
        window.save();
        EXPECT_EQ(shownTexts(), QStringList{"Please enter the account number."});
        // Typed key by key so the box's input rules apply; the trailing x does not reach the
        // stored number.
        QTest::keyClicks(window.numberBox(), "9129456789x");
        window.nameBox()->setText("City of Brelos");
        window.save();
        EXPECT_EQ(shownTexts().last(), "Are you sure you want to save?");
    }
    // The stored value shows the leading 9 moved: 9129456789 is kept as 9456789129.
    EXPECT_EQ(scalar("SELECT employer_num FROM dbp_account").toString(), "9456789129");
    TDBP_EmployerForms again(con);
    // Reopened on a stored account, the button reads Update. Saving the shown number again does
    // not reorder it a second time.
    EXPECT_EQ(again.saveButton()->text(), "Update");
    again.save();
    EXPECT_EQ(shownTexts().last(), "Are you sure you want to Update?");
    EXPECT_EQ(scalar("SELECT employer_num FROM dbp_account").toString(), "9456789129");
}

TEST_F(BankScreensTest, MatchingWindowWalksTheBankRowsAndAssigns)
{
    // Three bank rows, one of them with the seeded worker's number; the two workers added next
    // have no account number.
    tdb.exec("INSERT INTO dbp_tempaccount(emp_name, account_num) VALUES ('REYES, BEN', "
             "'2222222222'), ('SANTOS, ANA', '1111111111'), ('CRUZ, C.', '3333333333')");
    const qint64 ben = addWorker("Reyes", "Ben", "");
    addWorker("Cruz", "C", "");
    TDBP_TempAccountForms window(con);
    // The window opens on the first bank row, and its search finds one worker for that name.
    EXPECT_EQ(window.bankName()->text(), "REYES, BEN");
    EXPECT_EQ(window.grid()->model()->rowCount(), 1);
    // Assigning copies the row's account number onto the worker and advances to the next bank row.
    window.assign();
    EXPECT_EQ(scalar("SELECT account_number FROM jo_emplyee WHERE jo_employeeid = :w", {{"w", ben}})
                  .toString(),
              "2222222222");
    EXPECT_EQ(window.currentRow(), 1);
    // Ana already holds this number: refused, and the row stays shown.
    tdb.exec("UPDATE jo_emplyee SET account_number = '' WHERE employee_lname = 'Santos'");
    // After these two updates the number is held by Cruz, which is the worker the refusal message
    // names.
    tdb.exec("UPDATE jo_emplyee SET account_number = '1111111111' WHERE employee_lname = 'Cruz'");
    window.assign();
    EXPECT_EQ(shownTexts().last(), "This account number belongs to CRUZ, C.");
    EXPECT_EQ(window.currentRow(), 1);
    // Moving on copies the next bank name into the search box, with periods stripped.
    window.next();
    EXPECT_EQ(window.searchBox()->text(), "CRUZ, C"); // periods removed
    window.next();
    EXPECT_EQ(window.currentRow(), 2); // the last row stays
    // A search that matches nobody makes assign report that nothing was found.
    window.searchBox()->setText("NOBODY");
    window.assign();
    EXPECT_EQ(shownTexts().last(), "No Data Found!");

    window.searchBox()->setText("REYES");
    selectRow(window.grid(), 0);
    // Loading the selected worker fills the name boxes and enables Update. Correcting the first
    // name asks, stores Benjamin and disables Update again.
    window.loadWorker();
    EXPECT_TRUE(window.updateButton()->isEnabled());
    EXPECT_EQ(window.nameBox(0)->text(), "Ben");
    window.nameBox(0)->setText("Benjamin");
    window.correctName();
    EXPECT_EQ(shownTexts().last(), "Are you sure you want to change?");
    EXPECT_EQ(scalar("SELECT employee_fname FROM jo_emplyee WHERE jo_employeeid = :w", {{"w", ben}})
                  .toString(),
              "Benjamin");
    EXPECT_FALSE(window.updateButton()->isEnabled());
}

TEST_F(BankScreensTest, RecordWindowStoresAnEmptyCtcDateAsNull)
{
    // Every worker gets a CTC date and number, so the form has stored values to show.
    tdb.exec("UPDATE jo_emplyee SET ctc_date = '2026-01-05', ctc_no = '77'");
    TBIR_UpdateForms window(con, {{"fullname", "Santos, Ana"}, {"ids", ana}, {"tin_no", ""}});
    EXPECT_EQ(window.ctcNumber()->text(), "77");
    EXPECT_EQ(window.ctcDate()->value(), QDate(2026, 1, 5));
    // Clearing the date box and updating stores NULL, not some default date.
    window.ctcDate()->clear();
    window.updateCtc();
    EXPECT_EQ(shownTexts(), QStringList{"CTC records are now updating!"});
    EXPECT_TRUE(scalar("SELECT ctc_date FROM jo_emplyee").isNull());
    // Keys go through the TIN box's filter: the letter is dropped, while the digits and the dash
    // are kept.
    QTest::keyClicks(window.tinBox(), "12a-3");
    EXPECT_EQ(window.tinBox()->text(), "12-3");
    // Marking this year writes the current year into reg_bir.
    window.markThisYear();
    EXPECT_EQ(shownTexts().last(), "BIR records are now updating!");
    EXPECT_EQ(scalar("SELECT reg_bir FROM jo_emplyee").toInt(), year());
}

} // namespace
