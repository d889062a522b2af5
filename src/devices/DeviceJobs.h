#pragma once

#include "devices/DeviceRegistry.h"
#include "devices/clock/ClockSession.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

// The clock commands as the screens and the admin tool run them: each opens a session,
// does one thing, closes it, and says what happened in a sentence for the user. Blocking:
// screens run them through DeviceJobs::start on a pool thread.
namespace DeviceJobs {

struct Outcome
{
    bool ok = false;
    QString message;
    QMessageBox::Icon icon = QMessageBox::Warning;
    QDateTime timeReadBack; // "Set Date/Time"
};

struct LogRead
{
    bool ok = false;
    QString message; // the failure, when not ok
    QList<ClockProtocol::AttendanceRecord> records;
};

ClockSession::Options sessionOptions(const DeviceRegistry::Connection &clock);

// Sets the clock to the workstation's current local time and reads it back.
Outcome setTime(const DeviceRegistry::Connection &clock);
Outcome restart(const DeviceRegistry::Connection &clock);
LogRead readLog(const DeviceRegistry::Connection &clock, const ClockSession::Progress &progress);

// How the screens show a moment read back from a clock.
QString timeText(const QDateTime &moment);

// Whether the screen that started a job still wants its result; set false when it goes.
using Alive = std::shared_ptr<std::atomic<bool>>;

// The pool the clock jobs run on, apart from the program's other background work.
QThreadPool &pool();

// Runs work on the pool, then done(result) on the program's main thread while *alive holds.
// A screen that closes meanwhile does not wait: the job finishes on its own and its result
// is dropped.
template <typename Result>
void start(Alive alive, std::function<Result()> work, std::function<void(const Result &)> done)
{
    pool().start([alive, work = std::move(work), done = std::move(done)] {
        auto result = std::make_shared<Result>(work());
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alive, done, result] {
                if (*alive)
                    done(*result);
            },
            Qt::QueuedConnection);
    });
}

} // namespace DeviceJobs
