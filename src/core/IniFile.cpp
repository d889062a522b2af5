/*
 * Keeps an INI file as a list of Line records, each tagged with the section it falls in. Key lines
 * hold a trimmed key and value, and every other line keeps its raw bytes. Lookups scan the list in
 * order and compare names without regard to case. setValue replaces a value in place, or inserts a
 * new line after the section's last header or key, or appends a new section. toBytes rebuilds the
 * text, and save commits it through QSaveFile.
 */
#include "core/IniFile.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>
#include <sys/stat.h>

namespace {

// A settings file is a few lines; anything bigger is not one (or is /dev/zero).
constexpr qint64 kMaxFileSize = 1024 * 1024;

bool holdsLineBreakOrNul(const QByteArray &bytes)
{
    return bytes.contains('\r') || bytes.contains('\n') || bytes.contains('\0');
}

// A value with a line break would start a line of its own (a planted key or section) when the
// file is read back, so such names and values are refused rather than written.
void checkWritable(const QByteArray &section, const QByteArray &key, const QByteArray &value)
{
    // fromBytes classifies trimmed lines, so a key such as " ;x" would be written fine but read
    // back as a comment. The leading-character test is therefore made on the trimmed key.
    const QByteArray k = key.trimmed();
    if (holdsLineBreakOrNul(section) || section.contains(']'))
        throw std::invalid_argument("settings section name holds a line break, NUL or ']'");
    if (k.isEmpty() || holdsLineBreakOrNul(key) || key.contains('=') || k.startsWith('[') ||
        k.startsWith(';'))
        throw std::invalid_argument("settings key is empty or holds a line break, NUL, '=' or "
                                    "a leading '[' or ';'");
    if (holdsLineBreakOrNul(value))
        throw std::invalid_argument("settings value holds a line break or NUL");
}

// For example, "Database" and "DATABASE" name the same section.
bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool IniFile::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot read the settings file %1: %2")
                         .arg(path, file.errorString());
        return false;
    }
    // Reading one byte past the limit lets a file of exactly 1 MB pass and reveals a bigger one
    // without reading it all.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize) {
        if (error)
            *error = QStringLiteral("The settings file %1 is larger than 1 MB; it is not a "
                                    "settings file.")
                         .arg(path);
        return false;
    }
    *this = fromBytes(bytes);
    return true;
}

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    IniFile ini;
    QByteArray section;
    // Editors on Windows may start the file with a UTF-8 byte-order mark; it is not part of
    // the first line.
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    for (QByteArray raw : text.split('\n')) {
        // Chopping a trailing CR lets CRLF and LF files parse alike.
        if (raw.endsWith('\r'))
            raw.chop(1);
        Line line;
        line.raw = raw;
        const QByteArray trimmed = raw.trimmed();
        if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
            // For example, "[ Db ]" gives section "Db". Lines before the first header keep an
            // empty section.
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            line.isHeader = true;
        } else if (!trimmed.startsWith(';') && !trimmed.startsWith('#')) {
            const qsizetype eq = raw.indexOf('=');
            // The split is at the first '=', so "pass=a=b" gives key pass and value "a=b". A line
            // starting with '=' has no key and is kept raw.
            if (eq > 0) {
                line.key = raw.left(eq).trimmed();
                line.value = raw.mid(eq + 1).trimmed();
            }
        }
        // Comments and blank lines carry the section too, so a separator line added by setValue
        // stays with the section before it.
        line.section = section;
        ini.m_lines.append(line);
    }
    // split() leaves an empty last element for a file that ends with a line break.
    if (!ini.m_lines.isEmpty() && ini.m_lines.last().raw.isEmpty() &&
        ini.m_lines.last().key.isEmpty())
        ini.m_lines.removeLast();
    return ini;
}

qsizetype IniFile::findKey(const QByteArray &section, const QByteArray &key) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &l = m_lines.at(i);
        // The first match wins, so a repeated key later in the file is never read.
        if (!l.key.isEmpty() && sameName(l.section, section) && sameName(l.key, key))
            return i;
    }
    return -1;
}

qsizetype IniFile::sectionEnd(const QByteArray &section) const
{
    qsizetype end = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &l = m_lines.at(i);
        // Only headers and keys move the end, so a new key lands before trailing blanks and
        // comments. For example, with [Db], host=x and a blank line, end is 2 and the key goes in
        // before the blank.
        if (sameName(l.section, section) && (l.isHeader || !l.key.isEmpty()))
            end = i + 1;
    }
    return end;
}

bool IniFile::hasSection(const QByteArray &section) const
{
    for (const Line &l : m_lines) {
        if (l.isHeader && sameName(l.section, section))
            return true;
    }
    return false;
}

std::optional<QByteArray> IniFile::value(const QByteArray &section, const QByteArray &key) const
{
    const qsizetype i = findKey(section, key);
    if (i < 0)
        return std::nullopt;
    return m_lines.at(i).value;
}

QString IniFile::text(const QByteArray &section, const QByteArray &key, const QString &def) const
{
    const auto v = value(section, key);
    return v ? QString::fromUtf8(*v) : def;
}

void IniFile::setValue(const QByteArray &section, const QByteArray &key, const QByteArray &value)
{
    checkWritable(section, key, value);
    const qsizetype i = findKey(section, key);
    if (i >= 0) {
        // Only the value changes. The key keeps its spelling from the file.
        m_lines[i].value = value;
        return;
    }
    Line line;
    line.section = section;
    line.key = key;
    line.value = value;
    qsizetype end = sectionEnd(section);
    // When the section is absent, a blank separator is added unless the last line is already
    // blank. Then the header follows, and the key goes directly after it.
    if (end < 0) {
        if (!m_lines.isEmpty() && !m_lines.last().raw.trimmed().isEmpty())
            m_lines.append(Line{{}, m_lines.last().section, {}, {}, false});
        Line header;
        header.section = section;
        header.isHeader = true;
        header.raw = '[' + section + ']';
        m_lines.append(header);
        end = m_lines.size();
    }
    m_lines.insert(end, line);
}

void IniFile::setText(const QByteArray &section, const QByteArray &key, const QString &value)
{
    setValue(section, key, value.toUtf8());
}

void IniFile::removeKey(const QByteArray &section, const QByteArray &key)
{
    const qsizetype i = findKey(section, key);
    // Only the first matching line is removed.
    if (i >= 0)
        m_lines.removeAt(i);
}

QByteArray IniFile::toBytes() const
{
    QByteArray out;
    for (const Line &l : m_lines) {
        // Every key line is rebuilt, not only changed ones, so "host = x" comes back as "host=x".
        // Every line, including ones read with LF, ends in CRLF.
        out += l.key.isEmpty() ? l.raw : l.key + '=' + l.value;
        out += "\r\n";
    }
    return out;
}

bool IniFile::save(const QString &path, bool ownerOnly, QString *error) const
{
    // With ownerOnly the temporary file is created closed to others from its first byte.
    const mode_t oldMask = ownerOnly ? ::umask(077) : 0;
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        file.write(toBytes());
        // commit() renames the temporary file into place. If the write fails, the previous file is
        // left as it was.
        ok = file.commit();
    }
    if (ownerOnly) {
        ::umask(oldMask);
        ok = ok && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (!ok && error)
        *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return ok;
}
