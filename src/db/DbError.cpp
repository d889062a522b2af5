#include "db/DbError.h"

DbError::DbError(Kind kind, const QString &message)
    : std::runtime_error(message.toStdString()), m_kind(kind)
{
}

SettingsError::SettingsError(const QString &message) : std::runtime_error(message.toStdString())
{
}
