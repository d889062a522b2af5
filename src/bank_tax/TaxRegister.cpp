/*
 * Reads and writes a worker's tax identification, registration year and community tax certificate
 * columns of jo_emplyee, one parameterised statement per call, always keyed by jo_employeeid. Only
 * markRegistered checks its input, through isTin, before writing.
 */
#include "bank_tax/TaxRegister.h"

#include "db/DataCon.h"

#include <QRegularExpression>
#include <QSqlQuery>

TaxRegister::Ctc TaxRegister::ctc(qint64 jo_employeeid)
{
    QSqlQuery q = m_con.exec(QStringLiteral("SELECT ctc_no, ctc_place, ctc_date FROM jo_emplyee "
                                            "WHERE jo_employeeid = :id"),
                             {{QStringLiteral("id"), jo_employeeid}});
    Ctc c;
    // An unknown id leaves all three fields empty, the same as a worker with nothing recorded.
    if (q.next()) {
        c.ctc_no = q.value(0).toString();
        c.ctc_place = q.value(1).toString();
        // A NULL column becomes a default QDate, so callers can test the result with isNull.
        c.ctc_date = q.value(2).isNull() ? QDate() : q.value(2).toDate();
    }
    return c;
}

bool TaxRegister::isTin(const QString &tin)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9-]{0,30}$"));
    return shape.match(tin).hasMatch();
}

bool TaxRegister::markRegistered(qint64 jo_employeeid, const QString &tin)
{
    if (!isTin(tin))
        return false;
    // The year comes from the database server's now(), not from the station's clock.
    m_con.exec(QStringLiteral("Update jo_emplyee set reg_bir = EXTRACT(year from now()), tin_no "
                              "= :tin where jo_employeeid = :id"),
               {{QStringLiteral("tin"), tin}, {QStringLiteral("id"), jo_employeeid}});
    return true;
}

void TaxRegister::reset(qint64 jo_employeeid)
{
    m_con.exec(QStringLiteral("Update jo_emplyee set reg_bir = 0 where jo_employeeid = :id"),
               {{QStringLiteral("id"), jo_employeeid}});
}

void TaxRegister::updateCtc(qint64 jo_employeeid, const QString &number, const QString &place,
                            const QDate &date)
{
    m_con.exec(
        QStringLiteral("Update jo_emplyee set ctc_no = :no, ctc_place = :place, ctc_date "
                       "= :ctc_date where jo_employeeid = :id"),
        {{QStringLiteral("no"), number.trimmed()},
         {QStringLiteral("place"), place.trimmed()},
         {QStringLiteral("ctc_date"),
          date.isValid() ? QVariant(date.startOfDay()) : QVariant(QMetaType(QMetaType::QDateTime))},
         {QStringLiteral("id"), jo_employeeid}});
}
