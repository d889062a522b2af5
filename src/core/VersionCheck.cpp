/*
 * Checks version text against the dotted-digits form and compares two versions as decimal numbers.
 * The C locale is used, so a desktop's decimal comma never changes how a version is read.
 */
#include "core/VersionCheck.h"

#include <QLocale>

#include <QRegularExpression>

namespace VersionCheck {

bool isVersion(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    // The size test comes first, so text over 20 characters never reaches the pattern.
    return text.size() <= 20 && pattern.match(text).hasMatch();
}

std::optional<bool> differ(const QString &installed, const QString &newest)
{
    bool okInstalled = false;
    bool okNewest = false;
    const QLocale c = QLocale::c();
    // "1.10" and "1.1" both read as 1.1 and do not differ. A multi-dot text such as "2.3.1" is not
    // a number, so the result is nullopt.
    const double a = c.toDouble(installed.trimmed(), &okInstalled);
    const double b = c.toDouble(newest.trimmed(), &okNewest);
    if (!okInstalled || !okNewest)
        return std::nullopt;
    return a != b;
}

} // namespace VersionCheck
