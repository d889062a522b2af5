#pragma once

#include <QString>
#include <stdexcept>

// A failure of the database layer. what() carries the text to show or print.
class DbError : public std::runtime_error
{
public:
    enum class Kind {
        Connect,         // the connection could not be opened
        Statement,       // a statement failed
        ConnectionLost,  // the connection was lost for the second time in this run
        ConnectionReset, // lost inside a transaction and reopened; the transaction is gone
        Schema,          // the database lacks the tables this program needs
    };

    DbError(Kind kind, const QString &message);

    Kind kind() const { return m_kind; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    Kind m_kind;
};

// A problem with System_Control.ini: missing file, section or key, or a value that is not a
// whole number where one is needed.
class SettingsError : public std::runtime_error
{
public:
    explicit SettingsError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};
