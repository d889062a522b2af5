/*
 * Derives the ribbon's keyboard letters: one fixed letter per tab, marked in the tab title with
 * '&', and within each tab a distinct letter for each command.
 */
#include "shell/RibbonKeys.h"

#include <QHash>

namespace RibbonKeys {

QChar tabLetter(const QString &tab)
{
    static const QHash<QString, QChar> letters = {
        {"Menu", 'M'},       {"Home", 'H'},     {"Employee's Profile", 'E'},
        {"Deployment", 'D'}, {"Contract", 'C'}, {"DTR", 'T'},
        {"Payroll", 'P'},    {"Library", 'L'}};
    // An unlisted tab falls back to its first character upper-cased; an empty name gives a null
    // QChar.
    return letters.value(tab, tab.isEmpty() ? QChar() : tab.at(0).toUpper());
}

QString tabTitle(const QString &tab)
{
    const QChar letter = tabLetter(tab);
    QString title = tab;
    // The search ignores case so the upper-case letter finds its first occurrence: "DTR" with T
    // gives "D&TR".
    const qsizetype at = title.indexOf(letter, 0, Qt::CaseInsensitive);
    if (at >= 0)
        title.insert(at, QLatin1Char('&'));
    return title;
}

QString plainTitle(const QString &title)
{
    QString plain = title;
    // An escaped "&&" is parked as \x01 so that removing the marks keeps it: "A&&B&C" ends as
    // "A&BC".
    plain.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    plain.remove(QLatin1Char('&'));
    plain.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return plain;
}

QList<QChar> commandLetters(const QStringList &captions)
{
    QList<QChar> taken;
    QList<QChar> letters;
    auto firstFree = [&taken](const QList<QChar> &candidates) {
        for (QChar c : candidates) {
            if (!taken.contains(c))
                return c;
        }
        return QChar();
    };
    for (const QString &caption : captions) {
        QList<QChar> initials, all;
        for (const QString &word : caption.simplified().split(QLatin1Char(' '))) {
            if (!word.isEmpty() && word.at(0).isLetter() && word.at(0).unicode() < 128)
                initials.append(word.at(0).toUpper());
        }
        for (QChar c : caption) {
            if (c.isLetter() && c.unicode() < 128)
                all.append(c.toUpper());
        }
        // Initials get the first pick. For the captions "Time Book and Payroll", "Payroll
        // template", "Approved Payroll", "Salary history for Employee" and "Print Time Book and
        // Payroll", the letters come out as T, P, A, S, then B, because P and T are already taken.
        QChar letter = firstFree(initials);
        if (letter.isNull())
            letter = firstFree(all);
        if (!letter.isNull())
            taken.append(letter);
        // A null letter is still appended so the result stays index-aligned with captions.
        letters.append(letter);
    }
    return letters;
}

QString describe(QChar tabLetter, QChar commandLetter)
{
    return QStringLiteral("Alt+%1, %2").arg(tabLetter, commandLetter);
}

} // namespace RibbonKeys
