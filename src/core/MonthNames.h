#pragma once

#include <QString>
#include <QStringList>

// The English month names the office's lists and documents use, whatever the desktop's language.
namespace MonthNames {

// "January" to "December".
QStringList all();
// 1 to 12 for a month's English name (case and surrounding spaces ignored), 0 for anything else.
int number(const QString &name);

} // namespace MonthNames
