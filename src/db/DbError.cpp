/*
 * Builds the database layer's two exception types and turns a server SQLSTATE into the sentence a
 * clerk is shown for a refused action.
 */
#include "db/DbError.h"

DbError::DbError(Kind kind, const QString &message, const QString &sqlState)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_sqlState(sqlState)
{
}

QString DbError::userMessage() const
{
    // An unknown outcome's message already says what the clerk must know, so it gets no reason and
    // no claim that nothing changed.
    if (m_kind == Kind::OutcomeUnknown)
        return message();
    QString reason;
    if (m_sqlState == QLatin1String("22001"))
        reason = QStringLiteral("A value is longer than the database allows.");
    else if (m_sqlState == QLatin1String("23505"))
        reason = QStringLiteral("The record already exists (another workstation may have saved "
                                "it meanwhile).");
    else if (m_sqlState == QLatin1String("23503"))
        reason = QStringLiteral("The record is still used elsewhere, or refers to one that was "
                                "removed meanwhile.");
    else if (m_sqlState == QLatin1String("22021") || m_sqlState == QLatin1String("22P05"))
        reason = QStringLiteral("A text holds a character the database cannot store.");
    else if (m_sqlState.startsWith(QLatin1String("22")) ||
             m_sqlState.startsWith(QLatin1String("23")))
        reason = QStringLiteral("A value is not one the database accepts.");
    else
        reason = QStringLiteral("The database refused the action.");
    // For "23505" the text reads "The record already exists (...) Nothing was changed.", a blank
    // line, then the server's message in brackets.
    return reason + QStringLiteral(" Nothing was changed.\n\n(") + message() + QLatin1Char(')');
}

SettingsError::SettingsError(const QString &message) : std::runtime_error(message.toStdString()) {}
