#pragma once

#include <QString>

class TFormData;
class TMainForm;

// Renders every screen that exists to DIR/<class name>.png, logged in without restrictions,
// for looking at the program without a display; each screen also at scale factor 2
// (<class name>@2x.png) and in the dark skin (<class name>-dark.png), where clipped labels,
// blurred icons and text unreadable on a dark background show.
namespace Screenshots {

// Returns the number of files written; prints one line per file. The skins come from skins;
// the skin in use before is back in use after.
int captureAll(TMainForm &window, TFormData &skins, const QString &dir);

} // namespace Screenshots
