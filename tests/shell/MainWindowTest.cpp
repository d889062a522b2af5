/*
 * Drives the main window through frame switching, log-in, sign-up, saved placement and layout. It
 * relies on a fixture that supplies the database connection con, the form data, the list shown of
 * message boxes raised and the answer given to them. Each test opens a fresh window with
 * openWindow, which shows it and runs pending events so the first frame and geometry exist before
 * any check. Frames are counted as direct children of the panel container, so a test can tell that
 * a replaced frame was destroyed rather than hidden. The placement tests read the settings file
 * only after the window has closed, because closing is what writes it.
 */
#include "MainWindowFixture.h"
#include "db/AccountService.h"
#include "shell/Ribbon.h"
#include "shell/TFormData.h"
#include "shell/TLogin_Frames.h"
#include "shell/TMainForm.h"
#include "shell/TSign_upForms.h"
#include "ui/AppState.h"

#include "QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct MainWindow : MainWindowFixture
{
    // Gives this fixture a connection name of its own, apart from the one the shortcut test uses.
    MainWindow() : MainWindowFixture(QStringLiteral("MainCon-test")) {}

    std::unique_ptr<TMainForm> openWindow()
    {
        // Every window in a test gets the same con and formData, so a second window sees what the
        // first one saved on close.
        auto window = std::make_unique<TMainForm>(con, formData);
        window->show();
        // Runs the queued show and layout events so that the log-in frame and the window's size
        // are in place when the caller checks them.
        QApplication::processEvents();
        return window;
    }

    static int framesIn(const TMainForm &w)
    {
        // FindDirectChildrenOnly counts only frames placed straight in the container; a frame
        // nested inside another does not raise the count, so 1 means exactly one working screen.
        return int(
            w.panelContainer()->findChildren<TFrameBaseMenu *>(Qt::FindDirectChildrenOnly).size());
    }
};

TEST_F(MainWindow, OneFrameAtATimeAndTheWatermarkOnWorkingScreensOnly)
{
    auto w = openWindow();
    // A new window opens on the log-in frame, which shows no watermark.
    ASSERT_TRUE(qobject_cast<TLogin_Frames *>(w->currentFrame()));
    EXPECT_FALSE(w->watermark()->isVisible());

    // QPointer clears itself when its frame is deleted, which is how later lines see that a
    // replaced frame was freed.
    QPointer<TFrameBaseMenu> home = w->CreateNewFrame(QStringLiteral("THome_frames"));
    EXPECT_EQ(framesIn(*w), 1);
    EXPECT_FALSE(w->watermark()->isVisible());

    QPointer<TFrameBaseMenu> list = w->CreateNewFrame(QStringLiteral("TEmployees_Homes"));
    EXPECT_TRUE(home.isNull()) << "the old frame is freed";
    EXPECT_EQ(framesIn(*w), 1);
    // The watermark shows on the employee list but not on the home frame, so its visibility
    // follows the kind of frame.
    EXPECT_TRUE(w->watermark()->isVisible());
    EXPECT_TRUE(list->FrameCreated) << "AfterCreation ran";

    // Asking for the frame already shown still builds a new one and deletes the old one.
    QPointer<TFrameBaseMenu> again = w->CreateNewFrame(QStringLiteral("TEmployees_Homes"));
    EXPECT_TRUE(list.isNull()) << "the same command gives a fresh instance";
    EXPECT_FALSE(again.isNull());
    EXPECT_EQ(framesIn(*w), 1);
    EXPECT_TRUE(w->watermark()->isVisible());

    // An unknown class name gives null and leaves the current frame in place.
    EXPECT_EQ(w->CreateNewFrame(QStringLiteral("TNoSuchFrame")), nullptr);
    EXPECT_EQ(w->currentFrame(), again.data());

    // Going back to the home frame hides the watermark again, so visibility is reset with each new
    // frame rather than kept.
    w->CreateNewFrame(QStringLiteral("THome_frames"));
    EXPECT_FALSE(w->watermark()->isVisible());
}

TEST_F(MainWindow, LogInAppliesTheRolesAndKeepsTheLogInFrame)
{
    // Creates the account through the same service the log-in frame checks against.
    AccountService(con).signUp("Ana", "Reyes", "areyes", "Secret123", true);
    auto w = openWindow();
    auto *login = qobject_cast<TLogin_Frames *>(w->currentFrame());
    ASSERT_TRUE(login);

    QTest::keyClicks(login->userBox(), QStringLiteral("areyes"));
    QTest::keyClicks(login->passwordBox(), QStringLiteral("wrong"));
    // Return in the password box submits; a wrong password raises exactly one warning with an
    // empty caption, and the ribbon stays hidden.
    QTest::keyClick(login->passwordBox(), Qt::Key_Return);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QStringLiteral("Wrong username and password!"));
    EXPECT_EQ(shown.first().caption, QString());
    EXPECT_EQ(shown.first().icon, QMessageBox::Warning);
    EXPECT_FALSE(w->ribbon()->tabs()->isVisible());

    // setText replaces the wrong password, whereas keyClicks would append to it.
    login->passwordBox()->setText(QStringLiteral("Secret123"));
    QTest::keyClick(login->passwordBox(), Qt::Key_Return);
    EXPECT_TRUE(w->ribbon()->tabs()->isVisible());
    // After log-in the ribbon selects index 1, the Home tab, from code, and that selection must
    // not replace the log-in frame.
    EXPECT_EQ(w->ribbon()->tabs()->currentIndex(), 1);
    EXPECT_EQ(w->currentFrame(), login) << "selecting Home from code opens nothing";
    EXPECT_FALSE(login->userBox()->isVisible());
    EXPECT_GT(userid, 0);

    // The roles of this account hide four tabs and some DTR buttons and their separator, while the
    // other tabs and two buttons stay.
    QTabWidget *tabs = w->ribbon()->tabs();
    for (const char *tab : {"Employee's Profile", "Deployment", "Contract", "Library"})
        EXPECT_FALSE(tabs->isTabVisible(w->ribbon()->tabIndex(QLatin1String(tab)))) << tab;
    for (const char *tab : {"Menu", "Home", "DTR", "Payroll"})
        EXPECT_TRUE(tabs->isTabVisible(w->ribbon()->tabIndex(QLatin1String(tab)))) << tab;
    EXPECT_TRUE(w->ribbon()->button("Holidays")->isHidden());
    EXPECT_TRUE(w->ribbon()->button("Payroll Update")->isHidden());
    EXPECT_TRUE(w->ribbon()->specialPayrollSeparator()->isHidden());
    EXPECT_FALSE(w->ribbon()->button("Print Time Book and Payroll")->isHidden());
    EXPECT_FALSE(w->ribbon()->button("Carding")->isHidden());

    // Tab changes by the user open the home frames.
    tabs->setCurrentIndex(w->ribbon()->tabIndex("DTR"));
    // Switching to DTR opens nothing; only the later switch back to Home replaces the log-in frame
    // with THome_frames.
    EXPECT_EQ(w->currentFrame(), login);
    tabs->setCurrentIndex(1);
    EXPECT_STREQ(w->currentFrame()->metaObject()->className(), "THome_frames");

    // Log-out hides the tabs again and puts a log-in frame back as the current one.
    w->ribbon()->button("Log-out")->click();
    EXPECT_FALSE(w->ribbon()->tabs()->isVisible());
    EXPECT_TRUE(qobject_cast<TLogin_Frames *>(w->currentFrame()));
}

TEST_F(MainWindow, SetupPairsRevealSignUpAndChooseTheKindOfAccount)
{
    auto w = openWindow();
    auto *login = qobject_cast<TLogin_Frames *>(w->currentFrame());
    // SetupPairs holds credential pairs that, typed into the log-in boxes, reveal the sign-up link
    // and choose the sign-up form's mode.
    const SetupPairs pairs;
    struct Case
    {
        QString user, password;
        bool link;
        int mode;
    };
    // Traced in order: unrestricted pair gives the link and mode 0; restricted pair gives the link
    // and mode 1; the upper-cased user gives no link and mode stays 1; unrestricted again gives 0;
    // an unknown pair gives no link and mode stays 0. So the user name is matched case-sensitively
    // and the mode changes only on a match.
    const Case cases[] = {
        {pairs.unrestrictedUser, pairs.unrestrictedPassword, true, 0},
        {pairs.restrictedUser, pairs.restrictedPassword, true, 1},
        {pairs.restrictedUser.toUpper(), pairs.restrictedPassword, false, 1},
        {pairs.unrestrictedUser, pairs.unrestrictedPassword, true, 0},
        {QStringLiteral("someone"), QStringLiteral("else"), false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user.toStdString());
        login->userBox()->setText(c.user);
        login->passwordBox()->setText(c.password);
        EXPECT_EQ(login->signUpLink()->isVisible(), c.link);
        // While the link shows, the log-in button is disabled, so a setup pair cannot also be
        // submitted as a log-in.
        EXPECT_EQ(login->logInButton()->isEnabled(), !c.link);
        EXPECT_EQ(w->signUpForm()->mode(), c.mode) << "the mode keeps its value otherwise";
    }

    login->userBox()->setText(pairs.restrictedUser);
    login->passwordBox()->setText(pairs.restrictedPassword);
    // Emits the label's signal directly, as a click on the link would; this clears the user box,
    // hides the link and shows the form.
    emit login->signUpLink()->linkActivated(QStringLiteral("signup"));
    EXPECT_TRUE(login->userBox()->text().isEmpty());
    EXPECT_FALSE(login->signUpLink()->isVisible());
    TSign_upForms *form = w->signUpForm();
    EXPECT_TRUE(form->isVisible());

    form->firstName()->setText("Ben");
    form->lastName()->setText("Cruz");
    form->userName()->setText("bcruz");
    form->password()->setText("Secret456");
    // keyClicks types character by character so the confirmation is checked on each change: after
    // "Secret45" the button is off, after the final "6" it is on.
    QTest::keyClicks(form->confirmPassword(), QStringLiteral("Secret45"));
    EXPECT_FALSE(form->signUpButton()->isEnabled()) << "mismatched confirmation";
    QTest::keyClicks(form->confirmPassword(), QStringLiteral("6"));
    EXPECT_TRUE(form->signUpButton()->isEnabled());

    // The fixture hands this answer to the confirmation question; No leaves the table empty and
    // the form open.
    answer = QMessageBox::No;
    form->signUpButton()->click();
    EXPECT_EQ(shown.last().text, QStringLiteral("Are you sure you want to save?"));
    EXPECT_EQ(tdb.scalar("SELECT count(*) FROM end_users").toInt(), 0);
    EXPECT_TRUE(form->isVisible());

    answer = QMessageBox::Yes;
    // Yes saves, closes the form and stores one role row for the new user.
    form->signUpButton()->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(tdb.scalar("SELECT count(*) FROM user_roless").toInt(), 1);

    form->show();
    // Saving the same user again raises the duplicate warning with a "Warning" caption and leaves
    // one user row.
    form->signUpButton()->click();
    EXPECT_EQ(shown.last().text, QStringLiteral("End user is already existed!"));
    EXPECT_EQ(shown.last().caption, QStringLiteral("Warning"));
    EXPECT_EQ(tdb.scalar("SELECT count(*) FROM end_users").toInt(), 1);
}

TEST_F(MainWindow, PlacementIsSavedInNormalStateAndRestoredCentred)
{
    {
        auto w = openWindow();
        // With no saved placement the window opens at its design size.
        EXPECT_EQ(w->size(), QSize(1285, 693)) << "design size without saved placement";
        w->setGeometry(40, 50, 1400, 800);
        // The inner scope destroys the window after close, so the settings file is complete before
        // SettingsFile reads it.
        w->close();
    }
    SettingsFile saved(IniName);
    EXPECT_EQ(saved.text("Control", "Width"), QStringLiteral("1400"));
    EXPECT_EQ(saved.text("Control", "Height"), QStringLiteral("800"));
    EXPECT_FALSE(saved.text("Control", "SkinName").isEmpty());
    EXPECT_FALSE(saved.text("Control", "SkinDirectory").isEmpty());
    {
        auto w = openWindow();
        // The second window takes the saved size but is centred across the available screen, to
        // within one pixel, instead of taking the saved left edge.
        EXPECT_EQ(w->size(), QSize(1400, 800));
        const QRect screen = w->screen()->availableGeometry();
        EXPECT_LE(qAbs(w->geometry().center().x() - screen.center().x()), 1);
        // Closing while maximised must not overwrite the saved width or left edge with the
        // maximised geometry.
        w->showMaximized();
        QApplication::processEvents();
        w->close();
    }
    SettingsFile after(IniName);
    EXPECT_EQ(after.text("Control", "Width"), QStringLiteral("1400")) << "maximised close keeps it";
    EXPECT_EQ(after.text("Control", "Left"), saved.text("Control", "Left"));
}

TEST_F(MainWindow, ClosingKeepsWhatAnotherProgramWroteToTheSettingsMeanwhile)
{
    auto w = openWindow();
    // write-config run while the program is open: a new port for the database.
    IniFile ini;
    // Stands for another program editing the settings while the window is open; on close the
    // window must merge its own keys into the file rather than write back what it read at start.
    ini.load(IniName, nullptr);
    ini.setValue("Sql_config", "Port", "6543");
    ini.setValue("Sql_config", "Username", "office_hr");
    ASSERT_TRUE(ini.save(IniName, true, nullptr));
    w->close();
    SettingsFile after(IniName);
    EXPECT_EQ(after.text("Sql_config", "Port"), QStringLiteral("6543"));
    EXPECT_EQ(after.text("Sql_config", "Username"), QStringLiteral("office_hr"));
    EXPECT_FALSE(after.text("Control", "SkinName").isEmpty()) << "the program's own keys written";
}

TEST_F(MainWindow, FirstWindowIsCentredWithTheSkinPanelBesideTheTabs)
{
    auto w = openWindow();
    EXPECT_GE(w->width(), TMainForm::kMinimumWidth);
    EXPECT_GE(w->height(), TMainForm::kMinimumHeight);
    const QRect screen = w->screen()->availableGeometry();
    // Centred to within the width of the frame's border.
    const int border = (w->frameGeometry().width() - w->width()) / 2 + 1;
    EXPECT_LE(qAbs(w->geometry().center().x() - screen.center().x()), border);
    EXPECT_LE(qAbs(w->geometry().center().y() - screen.center().y()), border);

    // At the minimum width, whatever the fonts, and wider: the selector and "Custom DPI" show,
    // clear of the tabs and inside the window.
    for (int width : {TMainForm::kMinimumWidth, 1400, 1920}) {
        SCOPED_TRACE(width);
        // Each width is checked after a resize and event pass, so the panel's layout is recomputed
        // for it.
        w->resize(width, w->height());
        QApplication::processEvents();
        QWidget *panel = w->skinPanel();
        ASSERT_TRUE(panel->isVisible());
        EXPECT_GT(panel->x(), 1015);
        EXPECT_LE(panel->geometry().right(), w->width());
        auto *dpi = panel->findChild<QCheckBox *>();
        auto *skins = panel->findChild<QComboBox *>();
        ASSERT_TRUE(dpi && skins);
        EXPECT_EQ(dpi->text(), QStringLiteral("Custom DPI"));
        EXPECT_TRUE(dpi->isVisible());
        // A check box narrower than its size hint would clip its text.
        EXPECT_GE(dpi->width(), dpi->sizeHint().width()) << "not cut";
        EXPECT_GE(skins->width(), skins->minimumSizeHint().width());
        EXPECT_LE(dpi->geometry().right(), panel->width());
    }
}

} // namespace
