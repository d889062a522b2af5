#pragma once

#include "admin/AdminCommands.h"

namespace AdminCommands {

// talvoro-admin backup FILE
//   A consistent backup of the whole database in pg_dump's custom format, written under a
//   temporary name beside FILE, read back whole by pg_restore, then renamed to FILE (0600: it
//   holds every record and the password hashes). Prints the file, its size, the schema version
//   and the row counts of the main tables as they are in the backup.
//
// talvoro-admin restore FILE --database NAME
//   Checks FILE whole, creates NAME, restores FILE into it in one transaction, checks the
//   schema version and prints the same row counts. An existing NAME or an incomplete FILE is
//   refused (3) with nothing created; NAME is dropped again when the restore fails.
//
// words are the words after the command's name; exit statuses as in AdminCommands.h.
int backupCommand(const QStringList &words, Context &context);
int restoreCommand(const QStringList &words, Context &context);

} // namespace AdminCommands
