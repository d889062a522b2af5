/*
 * Checks the order that ConnectionFailure::install gives to a lost connection: the status-bar
 * clock stops, one critical message is shown, and then the end callback runs with the connection
 * already closed.
 */
#include "shell/ConnectionFailure.h"
#include "MainWindowFixture.h"
#include "shell/TMainForm.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using ConnectionFailureTest = MainWindowFixture;

TEST_F(ConnectionFailureTest, ClockStopsBeforeTheMessageAndTheProgramEndsAfterIt)
{
    TMainForm window(con, formData);
    ASSERT_TRUE(formData.clockRunning());
    QStringList steps;
    // The responder and the end callback each record the state they see, so the steps list
    // captures the clock and the connection at each moment.
    Messages::setResponder([&](const Messages::Shown &s) {
        shown.append(s);
        steps.append(formData.clockRunning() ? "message, clock running" : "message");
        return QMessageBox::Ok;
    });
    ConnectionFailure::install(
        con, formData, [&] { steps.append(con.isOpen() ? "end, connection open" : "end"); });

    // Every statement loses the connection: the first loss is survived, the second is fatal.
    con.setFaultHook([](const QString &) { return true; });
    EXPECT_THROW(con.exec(QStringLiteral("SELECT 1")), DbError);

    EXPECT_EQ(steps, (QStringList{"message", "end"}));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QLatin1String(TDataCon::kErrorMessage));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Connection error"));
    EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
}

} // namespace
