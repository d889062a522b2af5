#pragma once

#include <QString>

// Where the programs find System_Control.ini.
namespace SettingsLocation {

// Where an installed program keeps the settings file when there is none beside it (0640,
// group talvoro, so that only the office's accounts read the database settings).
inline constexpr char kSystemPath[] = "/etc/talvoro/System_Control.ini";

// The settings file of a program in folder exeDir: the one beside it, else the system's, else
// (when neither exists) the name beside it, which error messages then show.
QString locate(const QString &exeDir);

} // namespace SettingsLocation
