#pragma once

#include "admin/AdminCommands.h"

namespace AdminCommands {

// talvoro-admin export QUERY_NAME [--param name=value ...] FILE.xlsx|FILE.csv
//   Writes every row of a named list query, as the program's grids export them (all its
//   columns, under their names). A parameter not given is NULL.
// talvoro-admin export --list
//   The named list queries and their parameters.
//
// words are the words after "export"; exit statuses as in AdminCommands.h (3: no such query,
// nothing written).
int exportCommand(const QStringList &words, Context &context);

} // namespace AdminCommands
