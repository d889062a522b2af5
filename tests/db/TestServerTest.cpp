#include "TestDatabase.h"

#include "QtPrinters.h"

#include <QFileInfo>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// The throwaway server trusts whoever reaches it, so only its own user (and root) may: no TCP
// listener, and a socket in a directory closed to everyone else.
TEST(TestServer, IsReachableOnlyThroughAPrivateSocketDirectory)
{
    const QString host = qEnvironmentVariable("TALVORO_TEST_PGHOST");
    const int port = qEnvironmentVariableIntValue("TALVORO_TEST_PGPORT");
    ASSERT_TRUE(host.startsWith(QLatin1Char('/'))) << "a socket directory, not a host name";
    const QFileInfo dir(host);
    EXPECT_EQ(dir.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                   QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions{});
    QTcpSocket tcp;
    tcp.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    EXPECT_FALSE(tcp.waitForConnected(1000)) << "nothing listens on loopback";
}

} // namespace
