#pragma once

#include <QStringList>

class TDataCon;

// The workers' time-clock numbers (`jo_emplyee.jo_employee_bio`, 0 = none). No two workers
// hold the same number other than 0: tested while typing, again when storing, and by a
// partial unique index.
class BioEnrolment
{
public:
    enum class Result { Updated, Taken };

    explicit BioEnrolment(TDataCon &con) : m_con(con) {}

    // Whether another worker holds the number; 0 is never taken.
    bool numberTaken(qint64 jo_employee_bio, qint64 jo_employeeid);
    // The lowest free number from 1 up to the highest in use, else the highest + 1 (1 when
    // nobody has one).
    qint64 proposal();
    // Stores the worker's number unless another worker took it meanwhile.
    Result update(qint64 jo_employeeid, qint64 jo_employee_bio);

private:
    TDataCon &m_con;
};
