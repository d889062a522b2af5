#pragma once

#include <QDate>
#include <QList>
#include <QString>

class TDataCon;

// Advisory locks that serialise work on one worker's month across workstations. Every such lock
// of the program is taken here, keyed hashtextextended('talvoro.' || key, 0), and held until the
// transaction ends (taking one outside a transaction is a programming error and throws).
//
// Keys in use:
//   worker.<id>             a worker's schedule slots: set-up, shift picker, "Reset", commit
//   dtr.<id>.<yyyy-mm>      one worker's DTR of a month: each DTR action
//   month.<yyyy-mm>         a whole month: the DTR generator exclusive, the schedule commit shared
// The generator takes only the month key: thousands of worker locks would fill the server's lock
// table. Locks are taken in the order given (worker before month), so no two actions wait on each
// other in a circle.
enum class LockMode { Exclusive, Shared };

struct AdvisoryLock
{
    QString key;
    LockMode mode = LockMode::Exclusive;

    static QString workerKey(qint64 workerId);
    static QString dtrKey(qint64 workerId, const QDate &month);
    static QString monthKey(const QDate &month);
};

// Takes the locks in one statement, waiting for each in turn.
void lockAdvisory(TDataCon &con, const QList<AdvisoryLock> &locks);
void lockAdvisory(TDataCon &con, const QString &key, LockMode mode = LockMode::Exclusive);
