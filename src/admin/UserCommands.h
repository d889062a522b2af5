#pragma once

#include "admin/AdminCommands.h"

namespace AdminCommands {

// talvoro-admin user ACTION ...: the accounts that log in to the program.
//   user add NAME --first F --last L [--restricted]   a new account
//   user password NAME                                a new password for that account
//   user list                                         accounts and roles, never hashes
//
// Passwords come from standard input (the first line), never from the command line, where
// other users of the machine could read them; at a terminal they are asked for twice, unseen.
//
// words are the words after "user". Returns 0 when done, 1 with a one-line error when the work
// failed (settings, database), 2 for a usage error and 3 when the request is refused (the
// reason on err; nothing is written).
int userCommand(const QStringList &words, Context &context);

inline constexpr int kRefused = 3;

} // namespace AdminCommands
