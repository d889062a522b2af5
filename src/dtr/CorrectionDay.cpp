/*
 * Loads one worker's day for the correction popup from one row of DtrSql::correctionDay, and
 * formats ordinal day titles.
 */
#include "dtr/CorrectionDay.h"

#include "db/DataCon.h"
#include "dtr/DtrSql.h"

#include <QSqlQuery>

// Columns 0 to 7 alternate scheduled and recorded times for the four events, and 8 to 12 hold the
// day's figures. With no row, exists stays false and every field keeps its default.
CorrectionDay CorrectionDay::read(TDataCon &con, qint64 worker, const QDate &date)
{
    QSqlQuery q = con.exec(DtrSql::correctionDay(),
                           {{QStringLiteral("w"), worker}, {QStringLiteral("day"), date}});
    CorrectionDay d;
    if (!q.next())
        return d;
    d.exists = true;
    for (int i = 0; i < 4; ++i) {
        d.scheduled[i] = q.value(2 * i).toDateTime();
        d.recorded[i] = q.value(2 * i + 1).toDateTime();
    }
    d.absent_data = q.value(8).toInt();
    d.work_days = q.value(9).toInt();
    d.final_workdays = q.value(10).toInt();
    d.tardy_data = q.value(11).toDouble();
    d.finished = q.value(12).toLongLong() > 0;
    return d;
}

QString ordinalTitle(int day)
{
    const char *suffix = "th";
    // 11, 12 and 13 fall through to "th", e.g. 12 gives "12th day of the month".
    if (day == 1 || day == 21 || day == 31)
        suffix = "st";
    else if (day == 2 || day == 22)
        suffix = "nd";
    else if (day == 3 || day == 23)
        suffix = "rd";
    return QString::number(day) + QLatin1String(suffix) + QStringLiteral(" day of the month");
}
