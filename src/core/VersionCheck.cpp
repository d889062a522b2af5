#include "core/VersionCheck.h"

#include <QLocale>

namespace VersionCheck {

std::optional<bool> differ(const QString &installed, const QString &newest)
{
    bool okInstalled = false;
    bool okNewest = false;
    const QLocale c = QLocale::c();
    const double a = c.toDouble(installed.trimmed(), &okInstalled);
    const double b = c.toDouble(newest.trimmed(), &okNewest);
    if (!okInstalled || !okNewest)
        return std::nullopt;
    return a != b;
}

} // namespace VersionCheck
