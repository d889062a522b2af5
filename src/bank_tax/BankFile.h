#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The layout of the bank's payroll upload file (".dbp"): fixed-width text lines, each a text
// field and an amount, ended by CR LF, in the Windows-1252 code page. No database here.
namespace BankFile {

constexpr int kTextWidth = 61;
constexpr int kAmountWidth = 10;

// The text field left-aligned and padded to 61 characters (a text of 61 characters or more is
// followed by exactly one space instead), then the amount as "0.00" with "." whatever the
// station's locale, right-aligned in 10 characters (a longer amount written in full), then
// CR LF.
QString line(const QString &text, qint64 centavos);
// "0.00" form of an amount: no thousands separator.
QString amount(qint64 centavos);

// The text in Windows-1252, one byte a character. ok is false when a character has no byte in
// that code page or is a control character (which would break the line layout).
QByteArray toWindows1252(const QString &text, bool *ok);

// Text read from a file that is UTF-8 when it is valid UTF-8, otherwise Windows-1252.
QString decodeText(const QByteArray &bytes);

// Whether a text field can go into the file: every character has a byte and none is a control
// character (a line break in a name would split the record).
bool isWritable(const QString &text);

// The chosen save name with ".dbp" appended unless it already ends with it.
QString withExtension(const QString &fileName);

// Ten digits exactly, as the bank's account numbers are.
bool isAccountNumber(const QString &text);

} // namespace BankFile
