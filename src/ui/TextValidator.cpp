/*
 * Keeps text to what can be stored. clean drops lone surrogates and control characters and caps
 * the number of code points. validate refuses line breaks and otherwise replaces the input with
 * its cleaned form.
 */
#include "ui/TextValidator.h"

TextValidator::TextValidator(int maxCodePoints, QObject *parent)
    : QValidator(parent), m_max(maxCodePoints)
{
}

QString TextValidator::clean(const QString &text, int maxCodePoints)
{
    QString out;
    out.reserve(text.size());
    int codePoints = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair counts as one code point and is kept or dropped whole.
        const bool pair =
            c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (c.isSurrogate() && !pair)
            continue; // half a character: nothing the database could store
        if (!pair && c.category() == QChar::Other_Control)
            continue;
        // Checked before appending, so a cap of 3 turns "abcd" into "abc"; a cap of 0 or less
        // means no limit.
        if (maxCodePoints > 0 && codePoints == maxCodePoints)
            break;
        out.append(c);
        if (pair)
            out.append(text.at(++i));
        ++codePoints;
    }
    return out;
}

QValidator::State TextValidator::validate(QString &input, int &pos) const
{
    // Checked before cleaning, since clean would drop \n and \r as control characters and quietly
    // join the lines.
    if (input.contains(QLatin1Char('\n')) || input.contains(QLatin1Char('\r')))
        return Invalid;
    const QString cleaned = clean(input, m_max);
    if (cleaned != input) {
        // The cursor is clamped so it never points past the shortened text.
        pos = qMin<int>(pos, cleaned.size());
        input = cleaned;
    }
    // Never Intermediate: any text without a line break is acceptable after cleaning.
    return Acceptable;
}
