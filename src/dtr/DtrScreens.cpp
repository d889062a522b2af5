// The screens of the daily time records, registered when the program loads.

#include "db/DataCon.h"
#include "dtr/TDTRGenerator_Forms.h"
#include "dtr/TJO_dtfFrames.h"
#include "ui/AppState.h"
#include "ui/ScreenRegistry.h"

namespace {

void registerDtrScreens()
{
    // The account signed in is handed to the screen here, once: its basis setting asks that
    // account's password again.
    ScreenRegistry::addFrame(QStringLiteral("TJO_dtfFrames"),
                             [] { return new TJO_dtfFrames(*DataCon, userid); });
    ScreenRegistry::addDialog(QStringLiteral("TDTRGenerator_Forms"), [](const QVariantMap &) {
        return new TDTRGenerator_Forms(*DataCon);
    });
}

const ScreenRegistrar screens(registerDtrScreens);

} // namespace
