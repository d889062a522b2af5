#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

class NamedQuery;
class TDataCon;

// A worker's history of deployments and contracts: the personal details shown above the
// history list, and the photo.
class WorkerHistory
{
public:
    struct Profile
    {
        QString fullname;
        QString jo_employee_id;
        QString jo_employee_bio;
        QString gender;
        QString civil_status;
        QDate birthdate; // invalid when not recorded
        QString address;
    };

    explicit WorkerHistory(TDataCon &con) : m_con(con) {}

    // The personal columns of the first row of a refreshed Ind_history; empty without rows.
    static Profile profileFrom(NamedQuery &history);

    // The stored photo (JPEG bytes); empty when the worker has none.
    QByteArray photo(qint64 jo_employeeid);

private:
    TDataCon &m_con;
};
