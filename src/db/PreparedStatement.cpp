/*
 * Builds a statement record, reading its placeholder names from the text once.
 */
#include "db/PreparedStatement.h"

#include "db/NamedQuery.h"

PreparedStatement::PreparedStatement(QString text)
    : sql(std::move(text)), placeholders(NamedQuery::placeholders(sql))
{
}
