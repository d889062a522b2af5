#pragma once

#include <QString>

class IniFile;
class QRandomGenerator;

// The database settings of section [Sql_config] of System_Control.ini.
//
// Server, Database and Password are stored scrambled (see core/Scrambler.h) with their keys in
// "2", "3" and "1"; Username and Port are plain. The unscrambled bytes are UTF-8.
struct SqlConfig
{
    QString server;
    QString database;
    QString username;
    QString password;
    int port = 5432;
};

namespace SqlConfigFile {

inline constexpr char kSection[] = "Sql_config";
inline constexpr char kFileName[] = "System_Control.ini";

// The settings file beside the running executable.
QString defaultPath();

// Reads the section. Throws SettingsError naming the missing section or key, or the key whose
// value is not a whole number.
SqlConfig read(const IniFile &ini);
SqlConfig readFile(const QString &path);

// Writes the section, choosing for each scrambled value a key whose output an INI line can
// hold byte for byte. Other sections of the file stay as they are.
void write(IniFile &ini, const SqlConfig &config, QRandomGenerator &random);

} // namespace SqlConfigFile
