#include "shell/Ribbon.h"
#include "ui/ScreenRegistry.h"

#include "QtPrinters.h"

#include <QAction>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>
#include <string_view>

namespace {

// Commands left disabled on purpose (a screen no subsystem provides yet), by caption, with the
// reason. Every other command that opens a screen must find it registered: a misspelt class
// name would otherwise leave its button disabled without a word.
const std::map<std::string_view, const char *> kLeftDisabled = {};

bool opensScreen(const Ribbon::Command &c)
{
    return c.kind == Ribbon::Kind::Frame || c.kind == Ribbon::Kind::Dialog ||
           c.kind == Ribbon::Kind::Biometric;
}

// This test program links every subsystem, as the program does, so their screens are
// registered here as they are in the program.
TEST(RibbonCommands, EveryScreenOfACommandIsRegisteredAsItsKind)
{
    const QStringList frames = ScreenRegistry::frameNames();
    const QStringList dialogs = ScreenRegistry::dialogNames();
    for (const Ribbon::Command &c : Ribbon::commands()) {
        ASSERT_EQ(c.screen != nullptr, opensScreen(c)) << c.caption;
        if (!opensScreen(c))
            continue;
        const bool dialog = c.kind == Ribbon::Kind::Dialog;
        const bool registered = (dialog ? dialogs : frames).contains(QLatin1String(c.screen));
        if (kLeftDisabled.count(c.caption)) {
            EXPECT_FALSE(registered) << c.caption << ": registered now, take it off the list";
            continue;
        }
        EXPECT_TRUE(registered) << c.caption << ": no " << (dialog ? "dialog " : "frame ")
                                << c.screen << " is registered";
    }
}

TEST(RibbonCommands, ButtonsAreEnabledExactlyWhenTheirScreenIsThere)
{
    QWidget window;
    Ribbon ribbon(&window);
    for (const Ribbon::Command &c : Ribbon::commands()) {
        const QString caption = QLatin1String(c.caption);
        // The contract commands are entries of one drop-down button's menu.
        QAction *entry = ribbon.tabs()->findChild<QAction *>(caption);
        QToolButton *button = ribbon.button(caption);
        ASSERT_TRUE(entry || button) << c.caption;
        const bool enabled = button ? button->isEnabled() : entry->isEnabled();
        EXPECT_EQ(enabled, kLeftDisabled.count(c.caption) == 0) << c.caption;
    }
}

} // namespace
