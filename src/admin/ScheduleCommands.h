#pragma once

#include <QStringList>
#include <QTextStream>

// talvoro-admin schedule SUBCOMMAND ...: a worker's individual schedule from the command line,
// the same operations as the schedule screen and its shift picker:
//   setup  --worker ID --month YYYY-MM             the month chosen on the screen
//   pick   --worker ID --date YYYY-MM-DD --shift DUTY_SCHID [--second]
//   reset  --worker ID --date YYYY-MM-DD
//   commit --worker ID --month YYYY-MM [--seed N]  "DONE" answered Yes
//   show   --worker ID --month YYYY-MM [--committed]
//   months --worker ID                             this year's schedulable months
//   status --worker ID                             this year's month statuses
// Returns 0 when done, 1 with a one-line error on err, 2 for a usage error, 3 when the action
// was refused (the reason on err, nothing written).
int scheduleCommand(const QStringList &args, QTextStream &out, QTextStream &err,
                    const QString &configPath);
