#pragma once

#include "devices/clock/ClockProtocol.h"

#include <QList>

class TDataCon;

// The punches read from the clocks (`zkteco_punches`). A clock, a user id and a moment make
// one punch: reading a clock twice stores nothing twice.
class PunchStore
{
public:
    struct Result
    {
        int read = 0;    // records the clock gave
        int stored = 0;  // of them new to the table
        int skipped = 0; // user ids that are not a number (not a worker's bio number)
    };

    explicit PunchStore(TDataCon &con) : m_con(con) {}

    // Stores the records of one clock in one statement (one transaction).
    Result store(qint64 zkteco_deviceid, const QList<ClockProtocol::AttendanceRecord> &records);
    // How many punches of that clock are stored.
    int count(qint64 zkteco_deviceid);

private:
    TDataCon &m_con;
};
