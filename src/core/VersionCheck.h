#pragma once

#include <QString>
#include <optional>

namespace VersionCheck {

// Whether the installed and the newest version differ, compared as decimal numbers ("1.0" and
// "1" are the same version). nullopt when either cannot be read as a number.
// Whether text is a version number as the update table holds it: digits separated by single
// dots ("1", "1.0", "2.3.1"), at most 20 characters.
bool isVersion(const QString &text);

std::optional<bool> differ(const QString &installed, const QString &newest);

} // namespace VersionCheck
