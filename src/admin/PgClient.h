#pragma once

#include "db/SqlConfig.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs PostgreSQL's own client programs (pg_dump, pg_restore) against the server of a settings
// file, as the same account.
//
// The connection reaches the programs through their environment, and the password through a
// pass file readable by this user only that lives as long as the client: a command line is
// readable by every user of the machine, the environment and the file are not. Data passes
// through standard input and output, so the files stay on the caller's side and the server's
// own user never needs to reach them.
class PgClient
{
public:
    // serverMajor: the server's major version; the programs must be at least that new.
    PgClient(SqlConfig config, int serverMajor);

    struct Result
    {
        bool ok = false;  // started and exited with status 0
        QString messages; // what the program wrote on standard error
    };

    // Runs program (pg_dump, pg_restore) with args on database. Standard input is read from
    // inputFile and standard output written to outputFile when they are given.
    Result run(const QString &program, const QStringList &args, const QString &database,
               const QString &inputFile = {}, const QString &outputFile = {}) const;

    // The program of the server's major version (Debian keeps one per version under
    // /usr/lib/postgresql), else the one on PATH when it is new enough. Throws
    // std::runtime_error saying what to install when there is none.
    QString program(const QString &name) const;

    // The server's major version as the server reports it (server_version_num / 10000).
    static int majorOf(int serverVersionNum) { return serverVersionNum / 10000; }

private:
    QProcessEnvironment environment(const QString &database) const;

    SqlConfig m_config;
    int m_serverMajor;
    QTemporaryDir m_dir; // 0700, removed with the client
    QString m_passFile;
};
