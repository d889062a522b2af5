#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// A Windows-style INI file kept byte for byte.
//
// QSettings decodes and re-encodes values, which does not keep the 8-bit scrambled values of
// the database settings exact; this class never converts bytes. Section and key names match
// without regard to letter case, blanks around names and values are trimmed, and lines it does
// not understand (comments, blank lines) are kept as they are when the file is written back.
class IniFile
{
public:
    IniFile() = default;

    // Reads the file; false with *error set when it cannot be read or is larger than 1 MB. A
    // missing file is an error. A UTF-8 byte-order mark at the start is skipped.
    bool load(const QString &path, QString *error);
    static IniFile fromBytes(const QByteArray &bytes);

    bool hasSection(const QByteArray &section) const;
    std::optional<QByteArray> value(const QByteArray &section, const QByteArray &key) const;
    // A plain text value (stored as UTF-8), or the default when the key is absent.
    QString text(const QByteArray &section, const QByteArray &key, const QString &def = {}) const;

    // Throws std::invalid_argument for a key or value holding CR, LF or NUL, a key holding "="
    // or starting with "[" or ";", or a section name holding a line break or "]": written out,
    // they would read back as other keys or sections.
    void setValue(const QByteArray &section, const QByteArray &key, const QByteArray &value);
    void setText(const QByteArray &section, const QByteArray &key, const QString &value);
    void removeKey(const QByteArray &section, const QByteArray &key);

    QByteArray toBytes() const;
    // Writes through a temporary file and a rename, so a crash never leaves half a file.
    // ownerOnly makes the file readable and writable by its owner alone.
    bool save(const QString &path, bool ownerOnly, QString *error) const;

private:
    struct Line
    {
        QByteArray raw;     // the line as read, for lines that are not key=value
        QByteArray section; // section the line belongs to (empty before the first header)
        QByteArray key;     // empty for headers, comments and blank lines
        QByteArray value;
        bool isHeader = false;
    };

    qsizetype findKey(const QByteArray &section, const QByteArray &key) const;
    qsizetype sectionEnd(const QByteArray &section) const;

    QList<Line> m_lines;
};
