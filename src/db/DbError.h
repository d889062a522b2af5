#pragma once

#include <QString>
#include <stdexcept>

// A failure of the database layer. what() carries the server's or driver's text.
class DbError : public std::runtime_error
{
public:
    enum class Kind {
        Connect,         // the connection could not be opened
        Statement,       // the server refused a statement; the connection is fine
        ConnectionLost,  // the connection was lost for the second time in this run
        ConnectionReset, // lost inside a transaction and reopened; the transaction is gone
        OutcomeUnknown,  // lost while committing, and whether the commit landed cannot be known
        Schema,          // the database lacks the tables this program needs
    };

    DbError(Kind kind, const QString &message, const QString &sqlState = {});

    Kind kind() const { return m_kind; }
    QString message() const { return QString::fromUtf8(what()); }
    // The SQLSTATE the server gave ("23505" for a unique violation), empty when there is none.
    const QString &sqlState() const { return m_sqlState; }
    // Whether the program can go on after it: the action was refused or its outcome is unknown,
    // but the connection works.
    bool isRecoverable() const
    {
        return m_kind == Kind::Statement || m_kind == Kind::OutcomeUnknown;
    }
    // What a clerk is told of a recoverable error.
    QString userMessage() const;

private:
    Kind m_kind;
    QString m_sqlState;
};

// A problem with System_Control.ini: missing file, section or key, or a value that is not a
// whole number where one is needed.
class SettingsError : public std::runtime_error
{
public:
    explicit SettingsError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};
