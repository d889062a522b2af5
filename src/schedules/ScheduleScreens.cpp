// The screens of holidays, shift templates and individual schedules, registered when the program
// loads.

#include "db/DataCon.h"
#include "schedules/THolidays_Forms.h"
#include "schedules/TInd_JOScheduleFrames.h"
#include "schedules/TJO_SchedulingFrames.h"
#include "schedules/Temp_scheduleForms.h"
#include "ui/ScreenRegistry.h"

namespace {

void registerScheduleScreens()
{
    ScreenRegistry::addFrame(QStringLiteral("TJO_SchedulingFrames"),
                             [] { return new TJO_SchedulingFrames(*DataCon); });
    ScreenRegistry::addFrame(QStringLiteral("TInd_JOScheduleFrames"),
                             [] { return new TInd_JOScheduleFrames(*DataCon); });
    ScreenRegistry::addDialog(QStringLiteral("THolidays_Forms"),
                              [](const QVariantMap &) { return new THolidays_Forms(*DataCon); });
    // "mode" "save" for a new shift; "edit" with the shift's "id".
    ScreenRegistry::addDialog(QStringLiteral("Temp_scheduleForms"), [](const QVariantMap &args) {
        return new Temp_scheduleForms(*DataCon, args.value(QStringLiteral("mode")).toString(),
                                      args.value(QStringLiteral("id")).toLongLong());
    });
}

const ScreenRegistrar screens(registerScheduleScreens);

} // namespace
