/*
 * Holds a settings file in memory as an IniFile, with an optional second IniFile that answers for
 * keys the first lacks. The constructor loads the file only when it exists. forProgram either uses
 * the given path directly or layers a per-user file over the system file. text, number and hasKey
 * read only from memory. setText reloads the file from disk before changing one key and saving, so
 * each write starts from the file's latest contents.
 */
#include "ui/SettingsFile.h"

#include "db/SettingsLocation.h"
#include "db/SqlConfig.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

SettingsFile::SettingsFile(const QString &path) : m_path(path)
{
    // A missing file leaves m_ini empty rather than failing; the first setText creates the file.
    if (QFileInfo::exists(path))
        m_ini.load(path, nullptr);
}

SettingsFile SettingsFile::forProgram(const QString &iniPath)
{
    // Any path other than the system one is read and written directly, with no fallback behind it.
    if (iniPath != QLatin1String(SettingsLocation::kSystemPath))
        return SettingsFile(iniPath);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/talvoro");
    return layered(QDir(folder).filePath(QLatin1String(SqlConfigFile::kFileName)), iniPath);
}

SettingsFile SettingsFile::layered(const QString &path, const QString &fallbackPath)
{
    SettingsFile settings(path);
    settings.m_fallback.load(fallbackPath, nullptr);
    return settings;
}

QString SettingsFile::text(const char *section, const char *key, const QString &def) const
{
    // A key present in m_ini wins even when its value is empty; only an absent key falls through
    // to the fallback, which then also applies def.
    return m_ini.value(section, key) ? m_ini.text(section, key, def)
                                     : m_fallback.text(section, key, def);
}

int SettingsFile::number(const char *section, const char *key, int def) const
{
    bool ok = false;
    // Blanks around the number are tolerated; text that does not parse, such as "12a", or a
    // missing key (empty text) gives def.
    const int n = text(section, key).trimmed().toInt(&ok);
    return ok ? n : def;
}

bool SettingsFile::hasKey(const char *section, const char *key) const
{
    return m_ini.value(section, key).has_value() || m_fallback.value(section, key).has_value();
}

bool SettingsFile::setText(const char *section, const char *key, const QString &value)
{
    // The file is read again before each write, so keys another program wrote meanwhile (a
    // write-config while this program runs) are kept; only this key changes.
    if (!m_path.isEmpty() && QFileInfo::exists(m_path)) {
        IniFile current;
        // If the reload fails, the in-memory copy is kept and written as it is.
        if (current.load(m_path, nullptr))
            m_ini = current;
    }
    m_ini.setText(section, key, value);
    // An empty path never writes; the parent folder is created first, so the per-user folder need
    // not exist yet.
    return !m_path.isEmpty() && QDir().mkpath(QFileInfo(m_path).absolutePath()) &&
           m_ini.save(m_path, true, nullptr);
}
