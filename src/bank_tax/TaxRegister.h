#pragma once

#include <QDate>
#include <QString>

class TDataCon;

// A worker's tax identification, BIR registration year and community tax certificate
// (columns of jo_emplyee). Each action is one statement.
class TaxRegister
{
public:
    explicit TaxRegister(TDataCon &con) : m_con(con) {}

    struct Ctc
    {
        QString ctc_no;
        QString ctc_place;
        QDate ctc_date; // null when not recorded
    };
    Ctc ctc(qint64 jo_employeeid);

    // Digits and hyphens only (empty allowed), at most the column's 30 characters.
    static bool isTin(const QString &tin);

    // "BIR Record this year": registered for the current year with that TIN (which may be
    // empty). False when the TIN has other characters (nothing is written).
    bool markRegistered(qint64 jo_employeeid, const QString &tin);
    // "Reset Record".
    void reset(qint64 jo_employeeid);
    // "CTC Update": number and place trimmed; a null date stores NULL.
    void updateCtc(qint64 jo_employeeid, const QString &number, const QString &place,
                   const QDate &date);

private:
    TDataCon &m_con;
};
