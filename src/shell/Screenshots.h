#pragma once

#include <QString>

class TMainForm;

// Renders every screen that exists to DIR/<class name>.png, logged in without restrictions,
// for looking at the program without a display.
namespace Screenshots {

// Returns the number of files written; prints one line per file.
int captureAll(TMainForm &window, const QString &dir);

} // namespace Screenshots
