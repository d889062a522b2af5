#pragma once

#include "payroll/PayrollRows.h"

#include <QDate>
#include <QList>
#include <QString>

class TDataCon;

// A contract's records of one month, as the plain payroll prints them, and their release for a
// DBP (payroll_status 1) or a No DBP (2) payroll once that document was printed or saved.
class PayrollByContract
{
public:
    explicit PayrollByContract(TDataCon &con) : m_con(con) {}

    // The contract of that control number, 0 when there is none.
    qint64 contractId(const QString &contract_cntrl);

    struct Office
    {
        qint64 officeid = 0;
        QString officename;
        QString shortname;
        QString slot; // the short name when the trimmed name exceeds 33 characters
    };
    Office office(qint64 contract_ids);

    // The period of the records the document lists (every status but 4): both types count
    // alike, and a month without rows has no period (never the previous one).
    QChar periodCode(qint64 contract_ids, const QDate &month, bool dbp);

    // The head-of-office data the plain payroll prints, read and written by the office's key.
    struct OfficeHead
    {
        QString officename, shortname, head_fname, head_mname, head_lname, head_ext, head_postion,
            head_designation;
    };
    OfficeHead officeHead(qint64 officeid);
    void updateOfficeHead(qint64 officeid, const OfficeHead &head);

    // Releases the rows of the document shown, except those that reached a payroll meanwhile.
    // One statement; returns the number of records released.
    int release(const QList<qint64> &dtr_payrollids, bool dbp);

private:
    TDataCon &m_con;
};

// The office slot of a payroll: the name, or the short name when the trimmed name is longer
// than 33 characters.
QString officeSlot(const QString &officename, const QString &shortname);
