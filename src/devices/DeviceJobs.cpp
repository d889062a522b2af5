/*
 * Runs each clock command synchronously. It builds a ClockSession from the connection's address,
 * port and comm key, connects, and performs the command. Any ClockError thrown along the way
 * becomes a failed result with its user message and a warning icon. Every caller of pool() shares
 * the one static pool.
 */
#include "devices/DeviceJobs.h"

namespace DeviceJobs {

QThreadPool &pool()
{
    // A ping pass and a command may run side by side even on a one-core workstation.
    static QThreadPool jobs;
    // Set on every call to pool(); the limit stays at four threads.
    jobs.setMaxThreadCount(4);
    return jobs;
}

ClockSession::Options sessionOptions(const DeviceRegistry::Connection &clock)
{
    ClockSession::Options o;
    // Only the comm key is taken from the connection; the other session options keep their
    // defaults.
    o.commKey = clock.commKey;
    return o;
}

Outcome setTime(const DeviceRegistry::Connection &clock)
{
    try {
        ClockSession session(clock.zkteco_ipadd, clock.zkteco_port, sessionOptions(clock));
        session.connectToClock();
        // The time sent is this workstation's local time. The time returned is what the clock
        // reports, and it goes into both the message and timeReadBack.
        const QDateTime back = session.setTime(QDateTime::currentDateTime());
        session.disconnectFromClock();
        return {true, QStringLiteral("Date and time set to %1.").arg(timeText(back)),
                QMessageBox::Information, back};
    } catch (const ClockError &e) {
        // This covers a failure in construction, connecting, the command or disconnecting;
        // timeReadBack stays an invalid moment.
        return {false, e.userMessage(), QMessageBox::Warning, {}};
    }
}

Outcome restart(const DeviceRegistry::Connection &clock)
{
    try {
        ClockSession session(clock.zkteco_ipadd, clock.zkteco_port, sessionOptions(clock));
        session.connectToClock();
        session.restart();
        return {true, QStringLiteral("The device is restarting."), QMessageBox::Information, {}};
    } catch (const ClockError &e) {
        return {false, e.userMessage(), QMessageBox::Warning, {}};
    }
}

LogRead readLog(const DeviceRegistry::Connection &clock, const ClockSession::Progress &progress)
{
    try {
        ClockSession session(clock.zkteco_ipadd, clock.zkteco_port, sessionOptions(clock));
        session.connectToClock();
        // progress goes straight to the session and reports during the read. If the read throws,
        // the records read so far are dropped and none are returned.
        LogRead read{true, {}, session.readAttendance(progress)};
        session.disconnectFromClock();
        return read;
    } catch (const ClockError &e) {
        return {false, e.userMessage(), {}};
    }
}

QString timeText(const QDateTime &moment)
{
    // Month comes first, on a 12-hour clock with an AM or PM marker.
    return moment.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

} // namespace DeviceJobs
