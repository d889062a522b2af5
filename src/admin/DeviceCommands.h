#pragma once

#include <QStringList>
#include <QTextStream>

// talvoro-admin devices list | set-time [--ip IP] | pull [--ip IP]: the office time clocks
// from the command line (pull is meant for a nightly job).
//
// args are the words after "devices". Returns 0 when done, 1 when a clock failed (each clock
// still gets its line), 2 for a usage error, 3 when refused before anything was written
// (reason on err).
int devicesCommand(const QStringList &args, QTextStream &out, QTextStream &err,
                   const QString &configPath);
