/*
 * Reads and writes the [Sql_config] section through IniFile. read() checks the section, then pulls
 * each key, unscrambling Server, Database and Password with the number kept in their key entries.
 * write() picks a fresh random key for each scrambled value. Every problem comes out as
 * SettingsError with a message for the user. SettingsLocation::locate() is defined here as well.
 */
#include "db/SqlConfig.h"

#include "core/IniFile.h"
#include "core/Scrambler.h"
#include "db/DbError.h"
#include "db/SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace SqlConfigFile {
namespace {

QByteArray required(const IniFile &ini, const char *key)
{
    const auto v = ini.value(kSection, key);
    if (!v)
        throw SettingsError(QStringLiteral("The settings file has no key \"%1\" in [%2].")
                                .arg(QLatin1String(key), QLatin1String(kSection)));
    return *v;
}

int requiredNumber(const IniFile &ini, const char *key)
{
    const QByteArray text = required(ini, key);
    bool ok = false;
    // toInt() takes only a whole number, so "5432" passes and "5432a" or an empty value throws.
    const int n = text.toInt(&ok);
    if (!ok)
        throw SettingsError(
            QStringLiteral("The key \"%1\" in [%2] of the settings file must be a whole number, "
                           "not \"%3\".")
                .arg(QLatin1String(key), QLatin1String(kSection), QString::fromLatin1(text)));
    return n;
}

QString unscrambled(const IniFile &ini, const char *valueKey, const char *keyKey)
{
    // The key number is read first, so a file missing both reports the key entry.
    const int key = requiredNumber(ini, keyKey);
    return QString::fromUtf8(Scrambler::unscramble(required(ini, valueKey), key));
}

int safeKey(const QByteArray &plain, QRandomGenerator &random)
{
    // Almost every key works for short values; a thousand tries cannot all fail in practice.
    for (int attempt = 0; attempt < 100000; ++attempt) {
        // bounded() leaves out its upper end, so keys run from 1 to 65535.
        const int key = int(random.bounded(1u, 65536u));
        if (Scrambler::isIniSafe(Scrambler::scramble(plain, key)))
            return key;
    }
    throw SettingsError(QStringLiteral("No scrambling key gives a value an INI line can hold."));
}

void writeScrambled(IniFile &ini, const char *valueKey, const char *keyKey, const QString &plain,
                    QRandomGenerator &random)
{
    const QByteArray bytes = plain.toUtf8();
    // Each write draws a new key, so saving the same value twice can store different text.
    const int key = safeKey(bytes, random);
    ini.setValue(kSection, keyKey, QByteArray::number(key));
    ini.setValue(kSection, valueKey, Scrambler::scramble(bytes, key));
}

} // namespace

QString defaultPath()
{
    return SettingsLocation::locate(QCoreApplication::applicationDirPath());
}

SqlConfig read(const IniFile &ini)
{
    if (!ini.hasSection(kSection))
        throw SettingsError(
            QStringLiteral("The settings file has no [%1] section.").arg(QLatin1String(kSection)));
    SqlConfig c;
    // Keys are read in this order, so the first missing one is the one reported.
    c.username = QString::fromUtf8(required(ini, "Username"));
    c.password = unscrambled(ini, "Password", "1");
    c.server = unscrambled(ini, "Server", "2");
    c.database = unscrambled(ini, "Database", "3");
    c.port = requiredNumber(ini, "Port");
    // The driver quietly takes 5432 for a port it cannot use; a wrong port must say so.
    if (c.port < 1 || c.port > 65535)
        throw SettingsError(QStringLiteral("The settings file's [%1] Port must be a number from "
                                           "1 to 65535.")
                                .arg(QLatin1String(kSection)));
    return c;
}

SqlConfig readFile(const QString &path)
{
    IniFile ini;
    QString error;
    // The loader's own message is passed on unchanged.
    if (!ini.load(path, &error))
        throw SettingsError(error);
    return read(ini);
}

void write(IniFile &ini, const SqlConfig &config, QRandomGenerator &random)
{
    writeScrambled(ini, "Server", "2", config.server, random);
    writeScrambled(ini, "Database", "3", config.database, random);
    ini.setValue(kSection, "Username", config.username.toUtf8());
    writeScrambled(ini, "Password", "1", config.password, random);
    ini.setValue(kSection, "Port", QByteArray::number(config.port));
}

} // namespace SqlConfigFile

QString SettingsLocation::locate(const QString &exeDir)
{
    const QString beside = QDir(exeDir).filePath(QLatin1String(SqlConfigFile::kFileName));
    // The system file is chosen only when it exists and none lies beside the executable; otherwise
    // the path beside it is returned, even if missing.
    if (!QFileInfo::exists(beside) && QFileInfo::exists(QLatin1String(kSystemPath)))
        return QLatin1String(kSystemPath);
    return beside;
}
