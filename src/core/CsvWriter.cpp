/*
 * Writes CSV records to a device: writeRow quotes each field, joins the fields with commas, ends
 * the line with LF and writes it as UTF-8. A failed or short write latches ok() to false. text()
 * turns a database value into a field string before quoting.
 */
#include "core/CsvWriter.h"

#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QTime>

void CsvWriter::writeRow(const QStringList &fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        line += quoted(fields.at(i));
    }
    line += QLatin1Char('\n');
    const QByteArray bytes = line.toUtf8();
    // m_ok comes first, so after one failure later rows are not written at all.
    m_ok = m_ok && m_device->write(bytes) == bytes.size();
}

QString CsvWriter::quoted(const QString &field)
{
    // For example, a,"b is written as "a,""b", and plain abc is written unchanged.
    const bool needsQuotes = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
                             field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return field;
    QString doubled = field;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString CsvWriter::text(const QVariant &value, int decimals)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // With decimals 2, 1234.5 becomes "1234.50". With -1 it gets up to 15 significant digits,
        // and 'g' switches to exponent form for very large or very small values.
        return decimals >= 0 ? QString::number(value.toDouble(), 'f', decimals)
                             : QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return value.toString();
    }
}
