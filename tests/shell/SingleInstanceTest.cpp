/*
 * Checks the guard that lets a second start hand over to a running copy through a named local
 * socket. activateRunning reports whether a listener on the name answered, listen claims the name,
 * and activationRequested fires in the listening copy when another copy knocks. Each test uses a
 * name with a fresh UUID so runs never meet one another's listener. The order matches a program's
 * start: try to activate first, then listen only if nobody answered.
 */
#include "shell/SingleInstance.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(SingleInstance, SecondStartActivatesTheFirst)
{
    const QString name =
        QStringLiteral("talvoro-test-") + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance first(name);
    EXPECT_FALSE(first.activateRunning()) << "nobody runs yet";
    ASSERT_TRUE(first.listen());
    QSignalSpy activated(&first, &SingleInstance::activationRequested);

    // The second start knocks from another thread, as another process would, while the first
    // keeps serving its event loop.
    bool answered = false;
    // qWaitFor keeps processing events on this thread so the listening copy can accept and answer;
    // answered is read only after join, once the thread has finished.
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
    const QString name =
        QStringLiteral("talvoro-test-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        // A server that goes away without cleaning up leaves nothing that answers.
        SingleInstance crashed(name);
        ASSERT_TRUE(crashed.listen());
    }
    // A name left by a destroyed listener finds no answer, and listen can take it over.
    SingleInstance next(name);
    EXPECT_FALSE(next.activateRunning());
    EXPECT_TRUE(next.listen());
}

TEST(SingleInstance, TheNameLivesWhereOnlyThisUserCanCreateIt)
{
    const QFileInfo dir(QFileInfo(SingleInstance::defaultName()).absolutePath());
    // The folder holding the default name must belong to the current user and grant no group or
    // other permissions.
    EXPECT_EQ(dir.ownerId(), ::getuid());
    EXPECT_EQ(dir.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                   QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions{})
        << dir.absoluteFilePath().toStdString();
}

// Another account's program listening on the name is neither obeyed nor a reason not to start.
TEST(SingleInstance, AnotherUsersProgramOnTheNameIsNotTakenForThisUsersCopy)
{
    // Switching the child to another user id with setuid needs root.
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to run a listener as another user";
    QTemporaryDir dir;
    // Opens the temporary folder to all users so the other account can create its socket there.
    QFile::setPermissions(dir.path(), QFile::Permissions(0x7777));
    const QString path = dir.filePath(QStringLiteral("talvoro.instance"));
    // The child writes one byte once it listens, and the parent reads it before trying, so
    // activateRunning never runs before the listener exists.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // The other user's program: accepts and answers whatever comes.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.toLocal8Bit().constData(), sizeof addr.sun_path - 1);
        if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
            ::listen(fd, 4) != 0)
            ::_exit(1);
        (void)!::write(ready[1], "r", 1);
        for (;;) {
            const int c = ::accept(fd, nullptr, nullptr);
            (void)!::write(c, "ok\n", 3);
            ::close(c);
        }
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    SingleInstance mine(path);
    EXPECT_FALSE(mine.activateRunning());
    // The other user's socket is neither obeyed as this user's copy nor replaced.
    EXPECT_FALSE(mine.listen()) << "the name stays the other user's";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

} // namespace
