/*
 * Supplies the twelve month names in English and maps a name back to its number. The locale is
 * fixed to English, so the desktop's language never changes what is shown or matched.
 */
#include "core/MonthNames.h"

#include <QLocale>

namespace MonthNames {

QStringList all()
{
    const QLocale english(QLocale::English);
    QStringList names;
    for (int m = 1; m <= 12; ++m)
        names.append(english.monthName(m));
    return names;
}

int number(const QString &name)
{
    const QString wanted = name.trimmed();
    const QStringList names = all();
    for (int m = 1; m <= 12; ++m) {
        // The list is rebuilt on each call; " march " matches at index 2 and gives 3.
        if (names[m - 1].compare(wanted, Qt::CaseInsensitive) == 0)
            return m;
    }
    return 0;
}

} // namespace MonthNames
