#pragma once

#include "db/SqlConfig.h"

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs the built talvoro-admin as its users do: arguments, standard input, exit status and the
// two output streams.
struct AdminResult
{
    int status = -1;
    QString out;
    QString err;
};

inline AdminResult runAdmin(const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    p.start(qEnvironmentVariable("TALVORO_BIN_DIR") + QStringLiteral("/talvoro-admin"), args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Writes a settings file in folder dir that reaches the database of c, through the tool
// itself. Returns its path, or an empty text (with the tool's error in *error) on failure.
inline QString writeAdminConfig(const QString &dir, const SqlConfig &c, QString *error = nullptr)
{
    const QString path = QDir(dir).filePath(QStringLiteral("System_Control.ini"));
    const AdminResult r = runAdmin({"write-config", "--file", path, "--server", c.server, "--port",
                                    QString::number(c.port), "--database", c.database, "--username",
                                    c.username, "--password-stdin"},
                                   c.password.toUtf8() + "\n");
    if (r.status != 0) {
        if (error)
            *error = r.err;
        return {};
    }
    return path;
}
