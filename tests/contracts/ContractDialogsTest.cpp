/*
 * Opens the contract dialogs and frames on a fixture with one office, one charge and two workers.
 * The fixture also has a 2025 batch of two lines at 9000, of which only the first worker's is tied
 * to a deployment. Each test acts through the screens' widget accessors, clicking or setting text,
 * and then reads the database or shown for the result.
 */
#include "ContractFixture.h"
#include "QtPrinters.h"
#include "db/QueryCatalogue.h"

#include "contracts/TContract_byEmpForms.h"
#include "contracts/TContract_descripForms.h"
#include "contracts/TJO_DescriptionForms.h"
#include "contracts/TJO_withChargingFrames.h"
#include "contracts/TRecomm_approvedForms.h"
#include "contracts/Trate_contForms.h"
#include "report/ReportPreview.h"
#include "ui/DateBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

namespace {

class ContractDialogs : public ContractFixture
{
protected:
    void SetUp() override
    {
        ContractFixture::SetUp();
        office = addOffice("City Health Office", "CHO");
        charge = addCharge("General Fund");
        ana = addWorker("Santos", "Ana", office);
        ben = addWorker("Reyes", "Ben", office);
        const qint64 order = addOrder("Jan-2025-1", office);
        deployment = addDeployment(order, ana, QDate(2025, 1, 1), QDate(2025, 6, 30), charge);
        batch = addBatch("2025-1", office);
        anaLine = addLine(batch, ana, office, QDate(2025, 1, 1), QDate(2025, 6, 30), 9000, charge,
                          deployment);
        benLine = addLine(batch, ben, office, QDate(2025, 1, 1), QDate(2025, 6, 30), 9000, charge);
    }
    // Reads one line's rate; the tests add up both lines' rates to see whether anything moved.
    double rateOf(qint64 line) const
    {
        return scalar("SELECT jo_rate FROM contract_services WHERE contract_servid = :l",
                      {{"l", line}})
            .toDouble();
    }

    qint64 office = 0, charge = 0, ana = 0, ben = 0, deployment = 0, batch = 0;
    qint64 anaLine = 0, benLine = 0;
};

TEST_F(ContractDialogs, LineEditorTakesTheHistoryFramesArgumentsAndRefusesBadInput)
{
    // The arguments carry the line's title, dates and rate, plus the keys of the line and of its
    // deployment.
    TContract_byEmpForms form(con, {{"title", "SANTOS, ANA"},
                                    {"date_from", QDate(2025, 1, 1)},
                                    {"date_to", QDate(2025, 6, 30)},
                                    {"rate", "9000.00"},
                                    {"contractid", anaLine},
                                    {"deployid", deployment}});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("SANTOS, ANA"));
    EXPECT_TRUE(form.saveButton()->isEnabled());
    // A lone period is no rate, so Save is disabled; an end date before the start date disables it
    // too.
    form.rateBox()->setText(".");
    EXPECT_FALSE(form.saveButton()->isEnabled());
    form.rateBox()->setText("9500.50");
    form.dateTo()->setValue(QDate(2024, 12, 31));
    EXPECT_FALSE(form.saveButton()->isEnabled());
    form.dateTo()->setValue(QDate(2025, 5, 31));
    // Saving asks nothing and closes as accepted. It writes the rate to the line and the end date
    // as date_custom on the deployment.
    form.saveButton()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(shown.isEmpty()) << "saved without a question";
    EXPECT_DOUBLE_EQ(rateOf(anaLine), 9500.5);
    EXPECT_EQ(scalar("SELECT to_char(date_custom, 'YYYY-MM-DD') FROM deployment_orders").toString(),
              QStringLiteral("2025-05-31"));
}

TEST_F(ContractDialogs, BulkRateMovesOneLinePerClickAndOnlyToANumberOtherThanZero)
{
    // The rate box starts with the batch's one distinct rate, and the grid stays empty until a
    // rate is typed.
    Trate_contForms form(con, "2025-1");
    EXPECT_EQ(form.rateBox()->count(), 1);
    EXPECT_EQ(form.fromGrid()->model()->rowCount(), 0) << "opens empty";
    form.rateBox()->setEditText(".");
    EXPECT_EQ(form.fromGrid()->model()->rowCount(), 0) << "no number, no lines";
    form.rateBox()->setEditText("9000");
    ASSERT_EQ(form.fromGrid()->model()->rowCount(), 2);
    form.fromGrid()->setCurrentIndex(form.fromGrid()->model()->index(0, 0));
    // None of these texts moves a line, so the two rates still add up to 18000.
    for (const char *text : {".", "0", "0.00"}) {
        form.changeToBox()->setText(QLatin1String(text));
        form.moveButton()->click();
        EXPECT_DOUBLE_EQ(rateOf(anaLine) + rateOf(benLine), 18000) << text;
    }
    // 9500 moves only the selected line, 9000 + 9500 = 18500. The rate box gains the new rate and
    // keeps 9000 as its text.
    form.changeToBox()->setText("9500");
    form.moveButton()->click();
    EXPECT_DOUBLE_EQ(rateOf(anaLine) + rateOf(benLine), 18500) << "one line moved";
    EXPECT_EQ(form.fromGrid()->model()->rowCount(), 1);
    EXPECT_EQ(form.toGrid()->model()->rowCount(), 1);
    EXPECT_EQ(form.rateBox()->count(), 2);
    EXPECT_EQ(form.rateBox()->currentText(), QStringLiteral("9000")) << "keeps its text";
}

TEST_F(ContractDialogs, DescriptionFormMarksDuplicatesAndBlanksAndAsksBeforeSaving)
{
    tdb.exec("INSERT INTO job_description(descrip_content) VALUES ('Encodes records')");
    TJO_DescriptionForms form(con, {{"mode", "save"}});
    EXPECT_FALSE(form.saveButton()->isEnabled()) << "empty";
    // Matching ignores case: ENCODES RECORDS duplicates the stored text, so Save stays disabled.
    form.textBox()->setPlainText("ENCODES RECORDS");
    EXPECT_FALSE(form.saveButton()->isEnabled());
    form.textBox()->setPlainText("Files reports");
    ASSERT_TRUE(form.saveButton()->isEnabled());
    // Saving asks once and then inserts, leaving two descriptions.
    form.saveButton()->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QStringLiteral("Are you sure you want to save?"));
    EXPECT_EQ(scalar("SELECT count(*) FROM job_description").toInt(), 2);

    const qint64 id = lastKey("job_description", "job_descripid");
    // Edit mode labels the button Update and does not count the record's own text as a duplicate.
    TJO_DescriptionForms edit(
        con, {{"mode", "edit"}, {"job_descripid", id}, {"descrip_content", "Files reports"}});
    EXPECT_EQ(edit.saveButton()->text(), QStringLiteral("Update"));
    EXPECT_TRUE(edit.saveButton()->isEnabled()) << "its own text is no duplicate";
}

TEST_F(ContractDialogs, AttachingListsTheWholeLibraryWhateverWasSearchedBefore)
{
    tdb.exec("INSERT INTO job_description(descrip_content) VALUES ('Encodes records'), "
             "('Cleans the office')");
    // A search left on the shared catalogue query does not narrow this form's library, so both
    // descriptions are listed.
    con.catalogue().query("JOB_Descriptionlist").setParam("value", "Zzz%");
    TContract_descripForms form(con, "2025-1");
    ASSERT_EQ(form.libraryGrid()->model()->rowCount(), 2);
    // With the second row current, the memo shows that row's text.
    form.libraryGrid()->setCurrentIndex(form.libraryGrid()->model()->index(1, 1));
    EXPECT_EQ(form.libraryMemo()->toPlainText(), QStringLiteral("Encodes records"));
    // Attaching the same entry twice gives two rows, and detaching the current row leaves one.
    form.attach();
    form.attach();
    EXPECT_EQ(form.attachedGrid()->model()->rowCount(), 2);
    form.attachedGrid()->setCurrentIndex(form.attachedGrid()->model()->index(0, 0));
    form.detach();
    EXPECT_EQ(form.attachedGrid()->model()->rowCount(), 1);
}

TEST_F(ContractDialogs, RecommenderFormProposesAndAssignsAfterAsking)
{
    TRecomm_approvedForms none(con, batch);
    // The batch has no recommender yet. Clicking with only the name shows nothing; once both boxes
    // are filled, it asks before assigning.
    EXPECT_EQ(none.statusLabel()->text(), QStringLiteral("No Data Found!"));
    none.nameBox()->setText("Jose Rizal");
    none.assignButton()->click();
    EXPECT_TRUE(shown.isEmpty()) << "both boxes are needed";
    none.positionBox()->setText("Administrator");
    none.assignButton()->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QStringLiteral("Are you sure you want to change?"));
    // A new form shows the assigned recommender as Custom, together with its name.
    TRecomm_approvedForms custom(con, batch);
    EXPECT_EQ(custom.statusLabel()->text(), QStringLiteral("Custom"));
    EXPECT_EQ(custom.nameBox()->text(), QStringLiteral("Jose Rizal"));
}

TEST_F(ContractDialogs, ListingFrameReadsThePeriodWhenToIsChosenAndShowsTheChosenReport)
{
    TJO_withChargingFrames frame(con);
    // The as-of text stays empty until To is set; January 1 to 31 gives January 01 - 31, 2025.
    EXPECT_TRUE(frame.asOf().isEmpty());
    frame.dateFrom()->setValue(QDate(2025, 1, 1));
    frame.dateTo()->setValue(QDate(2025, 1, 31));
    EXPECT_EQ(frame.asOf(), QStringLiteral("January 01 - 31, 2025"));
    // The spy is made before the report is chosen, so the ready signal cannot be missed.
    QSignalSpy ready(frame.viewer(), &report::ReportPreview::ready);
    // Index 2 is the active-workers list; its period text may read either Jan - Jun 2025 or Jan -
    // Jan 2025.
    frame.selectBox()->setCurrentIndex(2);
    ASSERT_TRUE(frame.viewer()->report());
    const QStringList texts = frame.viewer()->report()->texts(0);
    EXPECT_TRUE(texts.contains("LIST OF ACTIVE JOB ORDER WORKERS"));
    EXPECT_TRUE(texts.contains("Jan - Jun 2025") || texts.contains("Jan - Jan 2025"));
    // ready may arrive after the texts can already be read, so the test waits up to 20 seconds for
    // it.
    EXPECT_TRUE(ready.wait(20000));
}

} // namespace
