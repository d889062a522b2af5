#pragma once

#include <QString>
#include <optional>

namespace VersionCheck {

// Whether the installed and the newest version differ, compared as decimal numbers ("1.0" and
// "1" are the same version). nullopt when either cannot be read as a number.
std::optional<bool> differ(const QString &installed, const QString &newest);

} // namespace VersionCheck
