/*
 * Builds and encodes the bank file's fixed-width lines: a text field padded to kTextWidth, an
 * amount right-aligned in kAmountWidth, then CR LF. Text is encoded to Windows-1252 through a
 * table for bytes 0x80–0x9F. Input is decoded as UTF-8, or byte by byte through that code page
 * when UTF-8 fails. The remaining helpers check writable text and account numbers and add the
 * ".dbp" extension.
 */
#include "bank_tax/BankFile.h"

#include <QStringDecoder>

#include <array>

namespace BankFile {

QString amount(qint64 centavos)
{
    const bool negative = centavos < 0;
    // The magnitude is taken in unsigned arithmetic, so even the lowest qint64 negates without
    // overflow. For example, -12345 gives "-123.45" and 5 gives "0.05".
    const quint64 magnitude = negative ? quint64(0) - quint64(centavos) : quint64(centavos);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString line(const QString &text, qint64 centavos)
{
    // Text of kTextWidth or more is not cut. One space keeps it apart from the amount, and that
    // line comes out longer than the others.
    const QString field = text.size() >= kTextWidth
                              ? text + QLatin1Char(' ')
                              : text.leftJustified(kTextWidth, QLatin1Char(' '));
    // Passing false means an amount wider than kAmountWidth widens the line rather than being
    // truncated.
    return field + amount(centavos).rightJustified(kAmountWidth, QLatin1Char(' '), false) +
           QStringLiteral("\r\n");
}

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 where the code page has no character.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int byteFor(char16_t c)
{
    // Printable ASCII and 0xA0–0xFF share their values between Unicode and this code page.
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
        return c;
    if (c == '\r' || c == '\n')
        return c; // only the line ends this module writes itself
    for (int i = 0; i < int(kHighControls.size()); ++i) {
        // The zero check stops U+0000 from matching an empty slot and coming out as a byte in
        // 0x80–0x9F.
        if (kHighControls[i] != 0 && kHighControls[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QByteArray toWindows1252(const QString &text, bool *ok)
{
    QByteArray out;
    out.reserve(text.size());
    bool good = true;
    for (const QChar ch : text) {
        const int b = byteFor(ch.unicode());
        // An unmappable character becomes '?' and makes *ok false, without stopping the
        // conversion.
        if (b < 0) {
            good = false;
            out.append('?');
        } else {
            out.append(char(b));
        }
    }
    if (ok)
        *ok = good;
    return out;
}

QString decodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // A leading byte-order mark is dropped. Otherwise each byte is read through the code page:
    // table entries for 0x80–0x9F, and the same code point for everything else.
    if (!utf8.hasError())
        return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    text.clear();
    for (const char b : bytes) {
        const auto u = uchar(b);
        text += (u >= 0x80 && u <= 0x9F && kHighControls[u - 0x80] != 0)
                    ? QChar(kHighControls[u - 0x80])
                    : QChar(u);
    }
    return text;
}

bool isWritable(const QString &text)
{
    for (const QChar ch : text) {
        // Unlike byteFor, this also rejects CR and LF, so no text can break a line of the file.
        if (ch.unicode() < 0x20 || byteFor(ch.unicode()) < 0)
            return false;
    }
    return true;
}

QString withExtension(const QString &fileName)
{
    // The check ignores case, so "PAY.DBP" is kept and "pay" becomes "pay.dbp".
    if (fileName.endsWith(QLatin1String(".dbp"), Qt::CaseInsensitive))
        return fileName;
    return fileName + QStringLiteral(".dbp");
}

bool isAccountNumber(const QString &text)
{
    // Exactly ten characters, each an ASCII digit 0–9.
    if (text.size() != 10)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace BankFile
