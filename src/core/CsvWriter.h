#pragma once

#include <QStringList>
#include <QVariant>

class QIODevice;

// The one CSV writer of the program: every list export and every CSV that talvoro-admin
// writes goes through it, so that all of them open alike in a spreadsheet and a bank's or a
// budget office's import.
//
// UTF-8 without a byte-order mark, LF at the end of every record, RFC 4180 quoting (a field
// holding a comma, a quote or a line break is quoted, its quotes doubled). Values are written as
// text() gives them.
class CsvWriter
{
public:
    explicit CsvWriter(QIODevice *device) : m_device(device) {}

    void writeRow(const QStringList &fields);
    // False once a write failed (disk full, closed device).
    bool ok() const { return m_ok; }

    // A field as RFC 4180 writes it.
    static QString quoted(const QString &field);

    // A value as the CSV shows it: ISO dates ("2026-03-31", "2026-03-31 08:05:00"), numbers
    // without grouping with a point for decimals (decimals >= 0 fixes their count, as money
    // columns do), NULL as an empty field, everything else as its text.
    static QString text(const QVariant &value, int decimals = -1);

private:
    QIODevice *m_device;
    bool m_ok = true;
};
