#pragma once

#include "core/IniFile.h"

#include <QString>

// System_Control.ini as the program keeps it open (Inif): reads come from memory, each write
// goes to disk at once. The file also holds the scrambled database settings, so it is always
// written byte for byte and stays readable by its owner only.
class SettingsFile
{
public:
    SettingsFile() = default;
    explicit SettingsFile(const QString &path);

    // The program's settings as read from iniPath (SqlConfigFile::locate). The system's file
    // (/etc/talvoro) is not the user's to write: the keys the program writes (window
    // placement, skin, DPI) then go to ~/.config/talvoro/System_Control.ini, and reads look
    // there first, then in the system's file.
    static SettingsFile forProgram(const QString &iniPath);
    // Reads path, then fallbackPath for keys path lacks; writes go to path only.
    static SettingsFile layered(const QString &path, const QString &fallbackPath);

    const QString &path() const { return m_path; }
    QString text(const char *section, const char *key, const QString &def = {}) const;
    int number(const char *section, const char *key, int def) const;
    bool hasKey(const char *section, const char *key) const;
    // Reads the file again, writes the key and saves the file through a temporary file and a
    // rename; false when the file cannot be written. Throws std::invalid_argument for a value
    // holding a line break or NUL (see IniFile::setValue).
    bool setText(const char *section, const char *key, const QString &value);

private:
    QString m_path;
    IniFile m_ini;
    IniFile m_fallback; // read-only, consulted for keys m_ini lacks
};
