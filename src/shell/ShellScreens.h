#pragma once

// The shell registers its named query (the Employee's Profile home list) and its frames
// (log-in, home, Employee's Profile home) when the program loads; see ShellScreens.cpp.
