#include "AdminProcess.h"
#include "MainWindowFixture.h"
#include "db/Migrator.h"
#include "shell/Ribbon.h"
#include "shell/TFormData.h"
#include "shell/TLogin_Frames.h"
#include "shell/TMainForm.h"
#include "ui/AppState.h"

#include "QtPrinters.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// What a newcomer meets after ./talvoro run: demo data, the demo account made by the admin
// tool exactly as the script makes it, and the program's window with every screen linked in.
struct FirstLogIn : MainWindowFixture
{
    FirstLogIn() : MainWindowFixture(QStringLiteral("MainCon-first")) {}

    const QByteArray password = "Gx7pQ2wLz9Rk4Vb8";

    void SetUp() override
    {
        Migrator(tdb.db()).loadDemoData(20);
        QString error;
        const QString ini = writeAdminConfig(dir.path(), tdb.config(), &error);
        ASSERT_FALSE(ini.isEmpty()) << error.toStdString();
        // The same command as ensure_demo_account in the talvoro script.
        const AdminResult made = runAdmin(
            {"--config", ini, "user", "add", "demo", "--first", "Demo", "--last", "Account"},
            password);
        ASSERT_EQ(made.status, 0) << made.err.toStdString();

        MainWindowFixture::SetUp();
        answer = QMessageBox::No;
        IniName = dir.filePath(QStringLiteral("program.ini"));
    }
};

TEST_F(FirstLogIn, DemoAccountLogsInThroughTheFrameAndReachesEveryScreen)
{
    TMainForm window(con, formData);
    window.show();
    QApplication::processEvents();
    auto *login = qobject_cast<TLogin_Frames *>(window.currentFrame());
    ASSERT_TRUE(login);
    QTest::keyClicks(login->userBox(), QStringLiteral("demo"));
    QTest::keyClicks(login->passwordBox(), QString::fromLatin1(password));
    QTest::mouseClick(login->logInButton(), Qt::LeftButton);
    ASSERT_TRUE(shown.isEmpty()) << shown.first().text.toStdString();
    ASSERT_TRUE(window.ribbon()->tabs()->isVisible());

    QTabWidget *tabs = window.ribbon()->tabs();
    ASSERT_EQ(tabs->count(), 8);
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_TRUE(tabs->isTabVisible(i)) << tabs->tabText(i).toStdString();
    EXPECT_FALSE(window.ribbon()->specialPayrollSeparator()->isHidden());

    // Every command the roles could hide is there, and every working screen that exists opens.
    int opened = 0;
    for (const Ribbon::Command &c : Ribbon::commands()) {
        const QString caption = QLatin1String(c.caption);
        SCOPED_TRACE(caption.toStdString());
        QToolButton *button = window.ribbon()->button(caption);
        if (!button)
            continue; // a command of the "Contract of Services" drop-down
        EXPECT_EQ(button->isHidden(), c.hiddenAtStart);
        if (c.kind != Ribbon::Kind::Frame || !button->isEnabled() || c.hiddenAtStart)
            continue;
        tabs->setCurrentIndex(window.ribbon()->tabIndex(QLatin1String(c.tab)));
        button->click();
        ASSERT_TRUE(window.currentFrame());
        EXPECT_STREQ(window.currentFrame()->metaObject()->className(), c.screen);
        ++opened;
    }
    EXPECT_GT(opened, 0) << "the subsystems' screens are linked in";
    EXPECT_TRUE(shown.isEmpty()) << shown.first().text.toStdString();
}

} // namespace
