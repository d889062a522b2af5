/*
 * Drives the DTR screens through their widgets as a clerk would. The per-worker frame searches,
 * shows a month's days and figures, takes contributions, the working-day override and day
 * corrections, and saves. The other screens are the month generator form, the period chooser
 * popup, and the password-guarded working-day basis setting. The fixture records message boxes in
 * shown, and texts() reads them back to check what the user was told. Dates are in the current
 * year's April.
 */
#include "DtrFixture.h"
#include "core/PasswordHash.h"
#include "dtr/CorrectionDay.h"
#include "dtr/DtrDayGrid.h"
#include "dtr/TDTRGenerator_Forms.h"
#include "dtr/TGrossPaySetting_Forms.h"
#include "dtr/TJO_dtfFrames.h"
#include "dtr/TSemiMonthly_Forms.h"
#include "dtr/Update_timeForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

namespace {

class DtrScreensTest : public DtrFixture
{
protected:
    // The screens work in the current year; April of it has no holidays here.
    QDate april() const { return QDate(QDate::currentDate().year(), 4, 1); }
    // The contract runs three months from 1 April, while the day rows cover April only.
    qint64 aprilWorker()
    {
        const qint64 w = addWorker("Santos", "Ana");
        addContract(w, april(), april().addMonths(3).addDays(-1), 10000);
        addMonth(w, april());
        return w;
    }
    // Collects the text of each message box shown so far, in order.
    QStringList texts() const
    {
        QStringList t;
        for (const Messages::Shown &s : shown)
            t.append(s.text);
        return t;
    }
};

TEST_F(DtrScreensTest, SearchSelectDeductCorrectAndDone)
{
    const qint64 w = aprilWorker();
    TJO_dtfFrames frame(con, 0);
    frame.resize(1366, 700);
    frame.QWidget::show();

    // Before a month is chosen no one is found.
    frame.searchBox()->setText(QStringLiteral("San"));
    frame.search();
    EXPECT_FALSE(frame.grid()->isVisibleTo(&frame));
    EXPECT_TRUE(frame.marker()->isVisibleTo(&frame));

    // Once April is chosen, the same search fills the grid and hides the marker.
    frame.monthBox()->setCurrentIndex(3);
    frame.monthChosen(3);
    frame.search();
    ASSERT_TRUE(frame.grid()->isVisibleTo(&frame));
    EXPECT_FALSE(frame.marker()->isVisibleTo(&frame));
    EXPECT_FALSE(frame.overrideBox()->isEnabled());
    // Selecting a row loads the worker into the panel and clears the search text.
    frame.grid()->setCurrentIndex(frame.grid()->model()->index(0, 1));
    frame.selectRow(frame.grid()->currentIndex());

    EXPECT_EQ(frame.periodBox()->text(), QLatin1String("Monthly - April"));
    // The middle name 'Perez' from addWorker shows only as its initial.
    EXPECT_EQ(frame.nameLabel()->text(), QLatin1String("Santos, Ana P. "));
    EXPECT_TRUE(frame.searchBox()->text().isEmpty());
    EXPECT_TRUE(frame.overrideBox()->isEnabled());
    EXPECT_TRUE(frame.customButton()->isEnabled());
    EXPECT_EQ(frame.dailyRateBox()->text(), QLatin1String("454.55")); // 22-day basis
    // The gross shows the full monthly rate with no thousands separator.
    EXPECT_EQ(frame.grossLabel()->text(), QLatin1String("P 10000.00"));
    EXPECT_TRUE(frame.doneButton()->isVisibleTo(&frame));
    // April has 30 days, so button 31 stays hidden.
    EXPECT_TRUE(frame.dayGrid()->dayButton(30)->isVisibleTo(&frame));
    EXPECT_FALSE(frame.dayGrid()->dayButton(31)->isVisibleTo(&frame));
    EXPECT_FALSE(frame.dayGrid()->undertime()->isVisibleTo(&frame));

    // A contribution: only digits and one point; "Deduct" waits for a change.
    QLineEdit *pagIbig = frame.contributionBox(0);
    EXPECT_FALSE(frame.deductButton(0)->isEnabled());
    pagIbig->selectAll();
    // Letters and the second point are dropped, so '1a00.5.0' becomes '100.50'.
    QTest::keyClicks(pagIbig, QStringLiteral("1a00.5.0"));
    EXPECT_EQ(pagIbig->text(), QLatin1String("100.50"));
    EXPECT_TRUE(frame.deductButton(0)->isEnabled());
    frame.deductButton(0)->click();
    EXPECT_FALSE(frame.deductButton(0)->isEnabled());
    // The total deduction is 100.50 plus 1,000.00, which is 10% of the gross. Net is 10,000.00 −
    // 1,100.50.
    EXPECT_EQ(frame.totalDeductionLabel()->text(), QLatin1String("P 1100.50"));
    EXPECT_EQ(frame.netPayLabel()->text(), QLatin1String("P 8899.50"));
    pagIbig->selectAll();
    // Clearing the box puts back 0.00 instead of leaving it empty.
    QTest::keyClick(pagIbig, Qt::Key_Backspace);
    EXPECT_EQ(pagIbig->text(), QLatin1String("0.00"));

    // The override needs a number of 1 or more.
    frame.overrideBox()->click();
    EXPECT_FALSE(frame.overrideBox()->isChecked());
    // The refusal comes as a message box, and the box stays unchecked.
    EXPECT_EQ(texts().value(0), QLatin1String("Working days must be above 0!"));
    frame.dayCountBox()->setText(QStringLiteral("20"));
    frame.overrideBox()->click();
    EXPECT_TRUE(frame.overrideBox()->isChecked());
    EXPECT_EQ(frame.workingDaysBox()->text(), QLatin1String("20"));
    // With the override of 20 days, the day rate becomes 10,000.00 / 20 = 500.00.
    EXPECT_EQ(frame.dailyRateBox()->text(), QLatin1String("500.00"));

    // A free day opens with "Free Day" and cannot be made absent.
    Update_timeForm *popup = frame.correctionPopup();
    // Steps from the 1st to find the day number of April's first Saturday.
    int saturday = 1;
    while (april().addDays(saturday - 1).dayOfWeek() != Qt::Saturday)
        ++saturday;
    frame.dayPressed(saturday);
    // Weekend rows have no schedule, so the popup shows Free Day and offers Off but not Absent.
    EXPECT_EQ(popup->scheduleLabel(0)->text(), QLatin1String("Free Day"));
    EXPECT_FALSE(popup->absentButton()->isEnabled());
    EXPECT_TRUE(popup->offButton()->isEnabled());
    popup->close();

    // A late arrival on the first Monday through the correction popup.
    int monday = 1;
    while (april().addDays(monday - 1).dayOfWeek() != Qt::Monday)
        ++monday;
    frame.dayPressed(monday);
    EXPECT_EQ(popup->titleLabel()->text(), ordinalTitle(monday));
    EXPECT_EQ(popup->scheduleLabel(0)->text(), QLatin1String("08:00 AM"));
    // Arriving at 8:12 against 8:00 is 12 minutes late. The grid cell and total show 12.00, and
    // the tardy box shows 500.00 × 12 / 480 = 12.50, all before OK is pressed.
    popup->picker(0)->setTime(QTime(8, 12));
    EXPECT_EQ(popup->totalTardy()->text(), QLatin1String("12"));
    EXPECT_EQ(frame.dayGrid()->cell(monday, 4)->text(), QLatin1String("12.00"));
    EXPECT_EQ(frame.dayGrid()->totalTardy()->text(), QLatin1String("12.00"));
    EXPECT_EQ(frame.tardyBox()->text(), QLatin1String("12.50"));
    popup->okButton()->click();
    // After OK, the popup's running total is back to 0.
    EXPECT_EQ(popup->totalTardy()->text(), QLatin1String("0"));

    // A search clears the override without recomputing; the next action uses the setting.
    frame.searchBox()->setText(QStringLiteral("San"));
    frame.search();
    EXPECT_FALSE(frame.overrideBox()->isChecked());
    EXPECT_TRUE(frame.dayCountBox()->text().isEmpty());
    EXPECT_EQ(frame.dailyRateBox()->text(), QLatin1String("500.00"));
    QTest::keyClicks(frame.contributionBox(1), QStringLiteral("5"));
    frame.deductButton(1)->click();
    // The deduction recomputes with the 22-day setting, 10,000 / 22 = 454.55.
    EXPECT_EQ(frame.dailyRateBox()->text(), QLatin1String("454.55"));

    // After the confirmation, the panel locks: Done is hidden, and the custom button and override
    // are disabled.
    frame.doneButton()->click();
    EXPECT_EQ(texts().last(), QLatin1String("Are you sure you want to save?"));
    EXPECT_FALSE(frame.doneButton()->isVisibleTo(&frame));
    EXPECT_FALSE(frame.customButton()->isEnabled());
    EXPECT_FALSE(frame.overrideBox()->isEnabled());
    // No April day of the worker is left at state -1 after saving.
    EXPECT_EQ(daysIn(w, -1), QList<int>{});
    frame.dayPressed(7);
    // Days of a saved month open read-only.
    EXPECT_TRUE(popup->readOnly());
    EXPECT_FALSE(popup->absentButton()->isEnabled());
    popup->close();

    // Another month clears what was on show.
    frame.monthBox()->setCurrentIndex(4);
    frame.monthChosen(4);
    EXPECT_TRUE(frame.periodBox()->text().isEmpty());
    EXPECT_FALSE(frame.dayGrid()->dayButton(1)->isVisibleTo(&frame));
}

TEST_F(DtrScreensTest, GeneratorCountsGeneratesAndFindsNoOneAgain)
{
    const qint64 w = addWorker();
    addContract(w, april(), april().addMonths(1).addDays(-1), 10000);
    TDTRGenerator_Forms form(con);
    // Generate stays disabled until a month is chosen.
    EXPECT_EQ(form.monthBox()->placeholderText(), QLatin1String("- - - S e l e c t - - -"));
    EXPECT_FALSE(form.generateButton()->isEnabled());
    form.monthBox()->setCurrentIndex(3);
    form.monthChosen(3);
    // Process 0/1 means one worker is due for April and none is done yet.
    EXPECT_EQ(form.processLabel()->text(), QLatin1String("Process 0/1"));
    // The label shows the same working-day count as DtrGenerator::prepare.
    EXPECT_EQ(form.workingDaysLabel()->text(),
              QString::number(DtrGenerator(con).prepare(april()).work_setdays1) +
                  QStringLiteral(" Working Days"));
    ASSERT_TRUE(form.generateButton()->isEnabled());
    form.generateButton()->click();
    EXPECT_EQ(form.processLabel()->text(), QLatin1String("Process 1/1"));
    EXPECT_FALSE(form.generateButton()->isEnabled());
    // One worker times 30 April days.
    EXPECT_EQ(scalar("SELECT count(*) FROM dtr_final").toInt(), 30);
    // Choosing the month again finds no one, so Generate stays disabled.
    form.monthChosen(3);
    EXPECT_EQ(form.processLabel()->text(), QLatin1String("Process 0/0"));
    EXPECT_FALSE(form.generateButton()->isEnabled());
}

TEST_F(DtrScreensTest, PeriodAndBasisPopups)
{
    TSemiMonthly_Forms period;
    QList<DtrMode> chosen;
    QObject::connect(&period, &TSemiMonthly_Forms::chosen, [&](DtrMode m) { chosen.append(m); });
    // Only the Second period is offered here; the assertions below show Monthly and First
    // disabled.
    const bool offered[3] = {false, false, true};
    period.popup(QStringLiteral("April "), offered, {10, 10});
    // The month text loses its trailing space.
    EXPECT_EQ(period.fixed_month(), QLatin1String("April"));
    EXPECT_FALSE(period.button(DtrMode::Monthly)->isEnabled());
    EXPECT_FALSE(period.button(DtrMode::First)->isEnabled());
    period.button(DtrMode::Second)->click();
    EXPECT_EQ(chosen, QList<DtrMode>{DtrMode::Second});
    // Choosing a period emits chosen once and closes the popup.
    EXPECT_FALSE(period.isVisible());
    EXPECT_EQ(TSemiMonthly_Forms::caption(DtrMode::First, QStringLiteral("April")),
              QLatin1String("First Quincena - April"));

    // The clerk's password is stored as a PasswordHash hash, and the setting's password check uses
    // it.
    exec("INSERT INTO end_users(userfname, userlname, end_username, end_password) VALUES ('A', "
         "'B', 'clerk', :h)",
         {{"h", QString::fromUtf8(PasswordHash::hash(QStringLiteral("s3cret")))}});
    const qint64 user = scalar("SELECT max(end_userid) FROM end_users").toLongLong();
    TGrossPaySetting_Forms setting(con, user);
    setting.show();
    // The basis starts at 22 days per month, and the slider stays hidden until the password is
    // accepted.
    EXPECT_EQ(setting.sliderLabel()->text(), QLatin1String("22 Days Per Month"));
    EXPECT_FALSE(setting.slider()->isVisible());
    EXPECT_EQ(setting.passwordBox()->echoMode(), QLineEdit::Password);
    setting.passwordBox()->setText(QStringLiteral("wrong"));
    setting.passwordEntered();
    // A wrong password gives exactly one message and keeps the slider hidden.
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Incorrect Password!")});
    EXPECT_FALSE(setting.slider()->isVisible());
    setting.passwordBox()->setText(QStringLiteral("s3cret"));
    setting.passwordEntered();
    ASSERT_TRUE(setting.slider()->isVisible());
    setting.slider()->click();
    EXPECT_EQ(setting.sliderLabel()->text(), QLatin1String("Total Working Days in Month"));
    // Clicking the slider switches to the month's own count. It is stored as modess 1 together
    // with the user who changed it.
    EXPECT_EQ(scalar("SELECT modess FROM payroll_settings").toInt(), 1);
    EXPECT_EQ(scalar("SELECT end_userid FROM payroll_settings").toLongLong(), user);
    setting.hide();
    setting.show(); // asked again at every opening
    EXPECT_FALSE(setting.slider()->isVisible());
    EXPECT_TRUE(setting.passwordBox()->isVisible());
}

} // namespace
