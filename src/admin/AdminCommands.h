#pragma once

#include <QStringList>
#include <QTextStream>

// The commands of talvoro-admin. Each returns the process exit status: 0 on success, 1 with a
// one-line error on stderr when the work failed, 2 for a usage error, 3 when a request is
// refused with nothing written (user, see UserCommands.h).
namespace AdminCommands {

struct Context
{
    QString configPath; // System_Control.ini to read (and write-config's default target)
    QTextStream &out;
    QTextStream &err;
    QTextStream &in;
};

int run(const QStringList &arguments, Context &context);

} // namespace AdminCommands
