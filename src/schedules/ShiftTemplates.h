#pragma once

#include <QTime>
#include <optional>
#include <utility>

class TDataCon;

// The shift templates (duty_schedule). The default row (status_sche 1) is the office's working
// time: it is never changed or deleted here and never offered in the shift picker. No two shifts
// share both their start and end times of day (a unique index backs the check).
class ShiftTemplates
{
public:
    explicit ShiftTemplates(TDataCon &con) : m_con(con) {}

    // The start and end times of a shift; nothing when there is no such shift.
    std::optional<std::pair<QTime, QTime>> times(qint64 duty_schid);
    bool isDefault(qint64 duty_schid);
    // Whether another shift (not `except`) has the same times of day (to the minute).
    bool isDuplicate(const QTime &start, const QTime &end,
                     std::optional<qint64> except = std::nullopt);

    // False (nothing written) when the times are taken, checked again under a lock.
    bool save(const QTime &start, const QTime &end);
    // False when the times are taken or the shift is the default one.
    bool update(qint64 duty_schid, const QTime &start, const QTime &end);
    // Deletes a shift other than the default one; false when nothing was deleted.
    bool remove(qint64 duty_schid);

private:
    TDataCon &m_con;
};
