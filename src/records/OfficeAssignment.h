#pragma once

#include <QString>

class TDataCon;

// Which office a worker belongs to (jo_emplyee.officeid, 0 = not yet assigned) and which office
// the worker actually reports to (jo_emplyee.actual_officeid, NULL = none).
//
// The writes never ask and write nothing without a worker (and, where one is set, an office):
// a click with nothing chosen must not put an empty key into a worker's record.
class OfficeAssignment
{
public:
    explicit OfficeAssignment(TDataCon &con) : m_con(con) {}

    // Each returns whether a row was written.
    bool assignOffice(qint64 workerId, qint64 officeId);
    bool unassignOffice(qint64 workerId);
    bool setActualOffice(qint64 workerId, qint64 actualOfficeId);
    bool clearActualOffice(qint64 workerId);

private:
    TDataCon &m_con;
};
