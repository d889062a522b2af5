#include "shell/SingleInstance.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(SingleInstance, SecondStartActivatesTheFirst)
{
    const QString name = QStringLiteral("talvoro-test-") + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance first(name);
    EXPECT_FALSE(first.activateRunning()) << "nobody runs yet";
    ASSERT_TRUE(first.listen());
    QSignalSpy activated(&first, &SingleInstance::activationRequested);

    // The second start knocks from another thread, as another process would, while the first
    // keeps serving its event loop.
    bool answered = false;
    std::thread second([&] {
        SingleInstance knock(name);
        answered = knock.activateRunning();
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return activated.count() == 1; }, 5000));
    second.join();
    EXPECT_TRUE(answered);
}

TEST(SingleInstance, StaleSocketOfACrashedProgramIsTakenOver)
{
    const QString name = QStringLiteral("talvoro-test-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        // A server that goes away without cleaning up leaves nothing that answers.
        SingleInstance crashed(name);
        ASSERT_TRUE(crashed.listen());
    }
    SingleInstance next(name);
    EXPECT_FALSE(next.activateRunning());
    EXPECT_TRUE(next.listen());
}

} // namespace
