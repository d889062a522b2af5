/*
 * Builds the pass file and environment that PostgreSQL's client programs read, and runs those
 * programs. The constructor writes one wildcard pass-file line with the settings' password into a
 * private temporary folder. environment points PGPASSFILE at that file and sets the host, port,
 * user and database. run resolves the program through program and waits for it to end. The file is
 * removed along with the PgClient, so every run must happen while the client lives.
 */
#include "admin/PgClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <stdexcept>

namespace {

// A pass file escapes ":" and "\" in its fields.
QString passFileField(const QString &value)
{
    QString escaped = value;
    // Backslashes are doubled first, so the backslash added before ':' is not doubled again.
    // Example: a\:b becomes a\\\:b.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char(':'), QLatin1String("\\:"));
    return escaped;
}

// The major version a client program reports ("pg_dump (PostgreSQL) 15.18"); 0 when unknown.
int programMajor(const QString &path)
{
    QProcess p;
    p.start(path, {QStringLiteral("--version")});
    // A program that does not finish within ten seconds, or exits non-zero, counts as version 0.
    // That fails the check in program for any positive server major.
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return 0;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("\\) (\\d+)")).match(QString::fromUtf8(p.readAll()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

PgClient::PgClient(SqlConfig config, int serverMajor)
    : m_config(std::move(config)), m_serverMajor(serverMajor)
{
    // QTemporaryDir creates its folder on construction; if that failed there is no place for the
    // pass file.
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder for the pass file");
    m_passFile = m_dir.filePath(QStringLiteral("pgpass"));
    QFile file(m_passFile);
    // Created empty with owner-only permissions before the password is written into it; the
    // line matches any server, port, database and user: the file serves this client only.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw std::runtime_error("cannot write the pass file");
    // The four wildcards cover host, port, database and user; the escaped password follows them.
    file.write("*:*:*:*:" + passFileField(m_config.password).toUtf8() + "\n");
    if (!file.flush())
        throw std::runtime_error("cannot write the pass file");
}

QString PgClient::program(const QString &name) const
{
    // Example: for server major 15 and pg_dump this is /usr/lib/postgresql/15/bin/pg_dump.
    const QString versioned =
        QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(m_serverMajor).arg(name);
    if (QFileInfo(versioned).isExecutable())
        return versioned;
    const QString onPath = QStandardPaths::findExecutable(name);
    // A program on PATH that is older than the server, or whose version cannot be read, is not
    // used.
    if (!onPath.isEmpty() && programMajor(onPath) >= m_serverMajor)
        return onPath;
    throw std::runtime_error(QStringLiteral("%1 of PostgreSQL %2 or newer is not installed "
                                            "(Debian: apt-get install postgresql-client-%2)")
                                 .arg(name)
                                 .arg(m_serverMajor)
                                 .toStdString());
}

QProcessEnvironment PgClient::environment(const QString &database) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A password or service of the caller's environment must not take the place of the
    // settings file's account.
    for (const char *name : {"PGPASSWORD", "PGSERVICE", "PGSERVICEFILE", "PGHOSTADDR"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("PGHOST"), m_config.server);
    env.insert(QStringLiteral("PGPORT"), QString::number(m_config.port));
    env.insert(QStringLiteral("PGUSER"), m_config.username);
    env.insert(QStringLiteral("PGDATABASE"), database);
    env.insert(QStringLiteral("PGPASSFILE"), m_passFile);
    env.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("talvoro-admin"));
    // PGCONNECT_TIMEOUT is in seconds; PGAPPNAME names the session on the server.
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("15"));
    return env;
}

PgClient::Result PgClient::run(const QString &name, const QStringList &args,
                               const QString &database, const QString &inputFile,
                               const QString &outputFile) const
{
    QProcess p;
    p.setProcessEnvironment(environment(database));
    // Without an input file, standard input is the null device, so a program that reads it gets
    // end of input instead of waiting.
    if (!inputFile.isEmpty())
        p.setStandardInputFile(inputFile);
    else
        p.setStandardInputFile(QProcess::nullDevice());
    if (!outputFile.isEmpty())
        p.setStandardOutputFile(outputFile, QIODevice::Truncate);
    p.start(program(name), args);
    if (!p.waitForStarted(15000))
        return {false, QStringLiteral("%1 did not start: %2").arg(name, p.errorString())};
    // Waits without a time limit; only the start is bounded, at 15 seconds.
    p.waitForFinished(-1);
    const QString messages = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    // ok needs both a normal exit and status 0. A crash gives false, with whatever the program
    // wrote on standard error.
    return {p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, messages};
}
