/*
 * Checks ScreenRegistry's dialog factories. execDialog builds a registered dialog by name, runs
 * it, and reports whether it opened and whether it was accepted. It also returns the values the
 * dialog passed to setChosen, merged across calls and kept after the dialog is deleted on close.
 * createDialog is checked to parent dialogs to the window given to setMainWindow while keeping
 * them top-level and marked WA_DeleteOnClose. Once that window is destroyed, new dialogs get no
 * parent.
 */
#include "ui/ScreenRegistry.h"

#include <QDialog>
#include <QMainWindow>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A dialog that reports the office it "saved" and closes the way the test says.
QDialog *reportingDialog(const QVariantMap &args)
{
    auto *dialog = new QDialog;
    // A zero-delay timer fires only when an event loop runs, here the one execDialog starts, so
    // the dialog reports and closes while it is shown. Using the dialog as context drops the timer
    // if the dialog is deleted first.
    QTimer::singleShot(0, dialog, [dialog, args] {
        ScreenRegistry::setChosen(dialog, {{QStringLiteral("officeid"), args.value("officeid")}});
        ScreenRegistry::setChosen(dialog, {{QStringLiteral("saved"), true}});
        if (args.value(QStringLiteral("accept")).toBool())
            dialog->accept();
        else
            dialog->reject();
    });
    return dialog;
}

TEST(ScreenRegistry, ExecDialogHandsBackHowTheDialogEndedAndWhatItChose)
{
    ScreenRegistry::addDialog(QStringLiteral("ReportingDialog"), reportingDialog);
    struct Case
    {
        bool accept;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        const DialogResult result = ScreenRegistry::execDialog(
            QStringLiteral("ReportingDialog"),
            {{QStringLiteral("officeid"), 42}, {QStringLiteral("accept"), c.accept}});
        EXPECT_TRUE(result.opened);
        EXPECT_EQ(result.accepted, c.accept);
        EXPECT_EQ(result.chosen.value(QStringLiteral("officeid")).toInt(), 42)
            << "what the dialog reported survives its deletion on close";
        EXPECT_TRUE(result.chosen.value(QStringLiteral("saved")).toBool())
            << "values reported twice are merged";
    }
    // An unregistered name yields a result with opened and accepted both false.
    const DialogResult unknown = ScreenRegistry::execDialog(QStringLiteral("NoSuchDialog"));
    EXPECT_FALSE(unknown.opened);
    EXPECT_FALSE(unknown.accepted);
}

TEST(ScreenRegistry, DialogsBelongToTheMainWindow)
{
    ScreenRegistry::addDialog(QStringLiteral("PlainDialog"),
                              [](const QVariantMap &) { return new QDialog; });
    {
        QMainWindow window;
        ScreenRegistry::setMainWindow(&window);
        QDialog *dialog = ScreenRegistry::createDialog(QStringLiteral("PlainDialog"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->parentWidget(), &window);
        EXPECT_TRUE(dialog->isWindow()) << "still a window of its own, over the main window";
        EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));
    }
    // The window was destroyed at the end of the block above, and the registry no longer holds it,
    // so the next dialog is made without a parent.
    EXPECT_EQ(ScreenRegistry::mainWindow(), nullptr) << "a closed main window owns nothing";
    QDialog *orphan = ScreenRegistry::createDialog(QStringLiteral("PlainDialog"));
    EXPECT_EQ(orphan->parentWidget(), nullptr);
    // With no parent to own it, the orphan is deleted by hand.
    delete orphan;
}

} // namespace
