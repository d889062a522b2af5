/*
 * Checks the ribbon's icons and keyboard access. Each command caption maps to a built-in SVG that
 * draws and has a distinct disabled form, the ribbon shows those same icons, and monochrome icons
 * change with a dark skin. Each command has unique Alt keys that emit frameRequested or
 * dialogRequested, and roles that hide a tab or button block its keys too. RibbonWindow puts the
 * ribbon's tab widget in an active top-level window so key presses reach it, and type replays the
 * key text the ribbon reports. The last test uses the main-window fixture to check that a shortcut
 * after log-in opens the screen inside the window.
 */
#include "MainWindowFixture.h"
#include "TestDatabase.h"
#include "core/Roles.h"
#include "db/AccountService.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "icons/Icons.h"
#include "shell/Ribbon.h"
#include "shell/RibbonIcons.h"
#include "shell/RibbonKeys.h"
#include "shell/TFormData.h"
#include "shell/TLogin_Frames.h"
#include "shell/TMainForm.h"
#include "ui/AppState.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QStringList ribbonCaptions()
{
    // Adds one caption beside those of Ribbon::commands, so its icon and button are checked too.
    QStringList captions{QStringLiteral("Contract of Services")};
    for (const Ribbon::Command &c : Ribbon::commands())
        captions.append(QString::fromLatin1(c.caption));
    return captions;
}

bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // An alpha above 32 of 255 counts as ink, so near-transparent pixels alone do not; the
            // first such pixel ends the scan, and an empty image gives false.
            if (qAlpha(image.pixel(x, y)) > 32)
                return true;
        }
    }
    return false;
}

// A ribbon in a window of its own, active, so that its keys reach it.
struct RibbonWindow
{
    QWidget host;
    // The ribbon is a child of host and is deleted with it; members are built in declaration
    // order, so host exists before this initialiser runs.
    Ribbon *ribbon = new Ribbon(&host);

    RibbonWindow()
    {
        auto *column = new QVBoxLayout(&host);
        column->addWidget(ribbon->tabs());
        host.show();
        // Shortcuts reach only the active window, so the constructor waits until host is active.
        QApplication::setActiveWindow(&host);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
    }

    // Alt + the tab's letter, then the command's letter, as the user types them.
    void type(const QString &keys)
    {
        // Keys read like "Alt+L, O": splitting on ", " gives "Alt+L" and "O", and back() takes the
        // last character of each, L and O.
        const QStringList strokes = keys.split(QStringLiteral(", "));
        QTest::keyClick(&host, strokes.at(0).back().toLatin1(), Qt::AltModifier);
        QApplication::processEvents();
        // The tab switch may move focus, so the command letter goes to the focused widget, or to
        // host when nothing has focus.
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &host;
        QTest::keyClick(focus, strokes.at(1).back().toLatin1());
        QApplication::processEvents();
    }
};

} // namespace

TEST(RibbonIcons, EveryCommandHasABuiltInIconThatDrawsAndGreysWhenDisabled)
{
    for (const QString &caption : ribbonCaptions()) {
        SCOPED_TRACE(caption.toStdString());
        const QString name = RibbonIcons::iconName(caption);
        ASSERT_FALSE(name.isEmpty()) << "no icon in the table";
        // The table name must also exist as a light-theme resource, not only resolve to some icon.
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/icons/light/%1.svg").arg(name)));
        const QIcon icon = RibbonIcons::forCommand(caption);
        ASSERT_FALSE(icon.isNull());
        const QImage normal = icon.pixmap(32, 32).toImage();
        EXPECT_TRUE(hasInk(normal)) << "the icon draws nothing (SVG support missing?)";
        // A disabled pixmap identical to the normal one would hide that a button is disabled.
        EXPECT_NE(icon.pixmap(32, 32, QIcon::Disabled).toImage(), normal)
            << "the disabled form looks like the enabled one";
    }
}

TEST(RibbonIcons, TheRibbonShowsTheTableIconsAndNoLetterTiles)
{
    QWidget host;
    Ribbon ribbon(&host);
    for (const QString &caption : ribbonCaptions()) {
        SCOPED_TRACE(caption.toStdString());
        QToolButton *button = ribbon.button(caption);
        QAction *action = ribbon.tabs()->findChild<QAction *>(caption);
        ASSERT_TRUE(button || action);
        const QIcon shown = button ? button->icon() : action->icon();
        // Compares rendered images, since the button's QIcon and the table's are separate objects
        // even when drawn from the same file.
        EXPECT_EQ(shown.pixmap(32, 32).toImage(),
                  RibbonIcons::forCommand(caption).pixmap(32, 32).toImage());
    }
}

TEST(RibbonIcons, MonochromeIconsFollowADarkSkin)
{
    TFormData skins;
    // One icon object is rendered under both skins; getting two images from it means the icon
    // takes its colour when drawn, not when created.
    const QIcon arrow = Icons::arrow(Icons::Arrow::Right);
    const QImage light = arrow.pixmap(32, 32).toImage();
    skins.setSkin(QStringLiteral("Talvoro Dark"));
    EXPECT_TRUE(Icons::darkPalette());
    const QImage dark = arrow.pixmap(32, 32).toImage();
    // Restores the built-in skin so later tests see the light palette, and checks the same icon
    // draws light again.
    skins.setSkin(QLatin1String(TFormData::kBuiltInSkin));
    EXPECT_FALSE(Icons::darkPalette());
    EXPECT_TRUE(hasInk(dark));
    EXPECT_NE(dark, light) << "a dark arrow on a dark window cannot be seen";
    EXPECT_EQ(arrow.pixmap(32, 32).toImage(), light) << "back to the light skin, back to light";
}

TEST(RibbonKeys, EachCommandHasItsOwnKeysShownInItsTooltip)
{
    QWidget host;
    Ribbon ribbon(&host);
    QStringList seen;
    QList<QChar> tabLetters;
    // Each tab title must mark its letter with & so the tab's mnemonic works, and no two tabs may
    // share a letter.
    for (int i = 0; i < ribbon.tabs()->count(); ++i) {
        const QString title = ribbon.tabs()->tabText(i);
        const QChar letter = RibbonKeys::tabLetter(RibbonKeys::plainTitle(title));
        EXPECT_TRUE(title.contains(QStringLiteral("&") + letter, Qt::CaseInsensitive))
            << title.toStdString();
        EXPECT_FALSE(tabLetters.contains(letter)) << title.toStdString();
        tabLetters.append(letter);
    }
    for (const Ribbon::Command &c : Ribbon::commands()) {
        const QString caption = QString::fromLatin1(c.caption);
        const QString keys = ribbon.keys(caption);
        SCOPED_TRACE(caption.toStdString() + " " + keys.toStdString());
        // A command's keys start with Alt and the letter of its own tab, differ from every other
        // command's, and appear in its tooltip.
        ASSERT_TRUE(keys.startsWith(QStringLiteral("Alt+") + RibbonKeys::tabLetter(c.tab)));
        EXPECT_FALSE(seen.contains(keys)) << "two commands share their keys";
        seen.append(keys);
        QToolButton *button = ribbon.button(caption);
        QAction *action = ribbon.tabs()->findChild<QAction *>(caption);
        EXPECT_TRUE((button ? button->toolTip() : action->toolTip()).contains(keys));
    }
}

TEST(RibbonKeys, AltTabLetterThenCommandLetterRunsTheCommand)
{
    struct Case
    {
        const char *caption;
        const char *screen;
        bool dialog;
    };
    // Covers frame commands on several tabs and one dialog; each case gets a fresh window so the
    // tab left selected by one case cannot help the next.
    const Case cases[] = {{"Office Assignment", "TOffice_assignmentFrames", false},
                          {"Holidays", "THolidays_Forms", true},
                          {"View Contracts", "TViewContract_ServicesFrames", false},
                          {"JOB Descriptions", "TJO_DescriptionFrames", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        RibbonWindow w;
        // Spies are attached before typing; exactly one signal of the expected kind must carry the
        // screen's class name, and the other kind must stay silent.
        QSignalSpy frames(w.ribbon, &Ribbon::frameRequested);
        QSignalSpy dialogs(w.ribbon, &Ribbon::dialogRequested);
        w.type(w.ribbon->keys(QLatin1String(c.caption)));
        QSignalSpy &spy = c.dialog ? dialogs : frames;
        ASSERT_EQ(spy.size(), 1);
        EXPECT_EQ(spy.first().first().toString(), QLatin1String(c.screen));
        EXPECT_EQ((c.dialog ? frames : dialogs).size(), 0);
    }
}

TEST(RibbonKeys, WhatTheRolesHideCannotBeReachedByKeysEither)
{
    RibbonWindow w;
    // Roles are applied before any key is typed, as after a log-in.
    w.ribbon->applyRoles(Roles::restrictedAccount());
    QSignalSpy frames(w.ribbon, &Ribbon::frameRequested);
    QSignalSpy dialogs(w.ribbon, &Ribbon::dialogRequested);

    // Office is on the Library tab, which these roles hide, so Alt with its letter must not select
    // it.
    w.type(w.ribbon->keys(QStringLiteral("Office"))); // on a hidden tab
    EXPECT_NE(w.ribbon->tabs()->currentIndex(), w.ribbon->tabIndex(QStringLiteral("Library")));
    // Holidays is hidden on a visible tab: the tab letter selects DTR, but the command letter
    // emits nothing.
    w.type(w.ribbon->keys(QStringLiteral("Holidays"))); // a hidden command
    EXPECT_EQ(w.ribbon->tabs()->currentIndex(), w.ribbon->tabIndex(QStringLiteral("DTR")));
    EXPECT_TRUE(frames.isEmpty());
    EXPECT_TRUE(dialogs.isEmpty());

    // A command these roles keep still runs by keys, emitting its frame's class name.
    w.type(w.ribbon->keys(QStringLiteral("Print Time Book and Payroll"))); // still allowed
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames.first().first().toString(), QStringLiteral("TJO_PayrollContractFrames"));
}

// Named apart from the RibbonKeys namespace it tests.
struct RibbonKeysTest : MainWindowFixture
{
    RibbonKeysTest() : MainWindowFixture(QStringLiteral("MainCon-keys")) {}
};

TEST_F(RibbonKeysTest, AShortcutOpensTheScreenInTheMainWindow)
{
    // Any message raised while logging in or opening the screen is answered Ok.
    answer = QMessageBox::Ok;
    {
        TMainForm window(con, formData);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        auto *login = qobject_cast<TLogin_Frames *>(window.currentFrame());
        ASSERT_TRUE(login);
        // Completes the log-in directly with an empty account, skipping the typed credentials, so
        // the ribbon's tabs become reachable.
        login->completeLogIn(AccountService::Account{});

        // Alt+L must select Library; the next letter goes to whatever took focus.
        QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);
        QApplication::processEvents();
        ASSERT_EQ(window.ribbon()->tabs()->currentIndex(),
                  window.ribbon()->tabIndex(QStringLiteral("Library")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O);
        QApplication::processEvents();
        ASSERT_TRUE(window.currentFrame());
        // The frame is identified by its class name as created in the main window.
        EXPECT_STREQ(window.currentFrame()->metaObject()->className(), "TOfficeFramelist");
    }
}
