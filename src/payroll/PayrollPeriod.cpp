/*
 * Turns a payroll's counts of whole-month, first-half and second-half records into a one-letter
 * period code, then spells that code against a month either as a date range or as the
 * certificate's day. Both spellings start from the month's last day and return an empty string for
 * a null code or an invalid month, so code's result can be passed straight through without a
 * check.
 */
#include "payroll/PayrollPeriod.h"

#include <QLocale>

namespace PayrollPeriod {

namespace {

// Month names in English whatever the workstation's language: the documents are English.
QString monthName(const QDate &date)
{
    return QLocale(QLocale::English).monthName(date.month());
}

QDate lastDay(const QDate &month)
{
    return QDate(month.year(), month.month(), month.daysInMonth());
}

} // namespace

QChar code(int whole, int firstHalf, int secondHalf)
{
    // Two halves together count as the whole month: code(0, 3, 2) gives 'M', while code(0, 3, 0)
    // gives 'F'.
    if (whole > 0 || (firstHalf > 0 && secondHalf > 0))
        return QLatin1Char('M');
    if (firstHalf > 0)
        return QLatin1Char('F');
    if (secondHalf > 0)
        return QLatin1Char('S');
    return QChar();
}

QString text(QChar code, const QDate &month)
{
    if (code.isNull() || !month.isValid())
        return QString();
    const QDate last = lastDay(month);
    const QString from = code == QLatin1Char('S') ? QStringLiteral("16") : QStringLiteral("01");
    // February 2024 with 'S' gives "February 16 - 29, 2024"; 'M' runs from "01" to the same last
    // day.
    const int to = code == QLatin1Char('F') ? 15 : last.day();
    return QStringLiteral("%1 %2 - %3, %4").arg(monthName(month), from).arg(to).arg(month.year());
}

QString ordinalSuffix(int day)
{
    switch (day) {
    case 1:
    case 21:
    case 31:
        return QStringLiteral("st");
    case 2:
    case 22:
        return QStringLiteral("nd");
    case 3:
    case 23:
        return QStringLiteral("rd");
    default:
        return QStringLiteral("th");
    }
}

QString dayText(QChar code, const QDate &month)
{
    if (code.isNull() || !month.isValid())
        return QString();
    const QDate last = lastDay(month);
    const int day = code == QLatin1Char('F') ? 15 : last.day();
    return QStringLiteral("%1%2 day of %3 %4")
        .arg(day)
        .arg(ordinalSuffix(day), monthName(month))
        .arg(month.year());
}

} // namespace PayrollPeriod
