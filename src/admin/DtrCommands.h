#pragma once

#include <QStringList>
#include <QTextStream>

// talvoro-admin dtr SUBCOMMAND ...: the DTR screen's actions from the command line.
//   generate --month YYYY-MM                       the DTR generator for the month
//   compute  --worker ID --month YYYY-MM [--period 0|1|2] [--basis N | --override N]
//            [--pag-ibig X] [--sss X] [--medicare X]
//                                                  the worker selected (and the period chosen,
//                                                  the override ticked, contributions deducted)
//   done     (as compute)                          then "Done" answered Yes
// Prints one JSON line. Returns 0 when done, 1 with a one-line error on err, 2 for a usage
// error, 3 when the action was refused (the reason on err).
int dtrCommand(const QStringList &args, QTextStream &out, QTextStream &err,
               const QString &configPath);
