/*
 * Checks text a clerk typed before a service writes it and turns each refusal into an InputError
 * whose message names the field. The length checks use code points, not UTF-16 units.
 */
#include "core/InputCheck.h"

#include <QList>

InputError::InputError(const QString &message) : std::invalid_argument(message.toStdString()) {}

namespace InputCheck {

int length(const QString &text)
{
    // toUcs4 joins each surrogate pair into one code point, so a character outside the Basic
    // Multilingual Plane counts as 1, not 2.
    return int(text.toUcs4().size());
}

void text(const QString &label, const QString &text, int maxLength, bool required, bool lineBreaks)
{
    // Every check runs on the trimmed value, so surrounding spaces neither satisfy required nor
    // count toward maxLength.
    const QString value = text.trimmed();
    if (required && value.isEmpty())
        throw InputError(QStringLiteral("%1 is required.").arg(label));
    // A maxLength of 0 or below sets no limit.
    if (maxLength > 0 && length(value) > maxLength)
        throw InputError(
            QStringLiteral("%1 holds more than %2 characters.").arg(label).arg(maxLength));
    for (const QChar c : value) {
        // Only line feed and carriage return can pass when lineBreaks is set; a tab is still
        // refused.
        const bool allowedBreak = lineBreaks && (c == QLatin1Char('\n') || c == QLatin1Char('\r'));
        if (c.category() == QChar::Other_Control && !allowedBreak)
            throw InputError(QStringLiteral("%1 holds a character that cannot be stored (a "
                                            "control character or line break).")
                                 .arg(label));
    }
}

} // namespace InputCheck
