// The screens of holidays, shift templates and individual schedules, registered when the program
// loads.

#include "db/DataCon.h"
#include "schedules/THolidays_Forms.h"
#include "schedules/TInd_JOScheduleFrames.h"
#include "schedules/TJO_SchedulingFrames.h"
#include "schedules/Temp_scheduleForms.h"
#include "ui/ScreenRegistry.h"

#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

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
    // For the screenshot tool: the screen with the month in progress of the first worker listed
    // with day slots (the demo data plans night shifts).
    ScreenRegistry::addDocument(QStringLiteral("TInd_JOScheduleFrames-month"), [] {
        QList<QImage> pages;
        TInd_JOScheduleFrames frame(*DataCon);
        auto *model = qobject_cast<QSqlQueryModel *>(frame.grid()->model());
        const int flag = model->record().indexOf(QStringLiteral("ind_sch"));
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, flag).data().toInt() == 0)
                continue;
            frame.grid()->setCurrentIndex(model->index(row, 0));
            frame.set();
            const MonthStatus status =
                IndividualSchedules(*DataCon).update_status(frame.indschempid());
            if (!status.inProgress)
                continue;
            frame.editMonth(*status.inProgress);
            frame.resize(1366, 680);
            pages.append(frame.grab().toImage());
            break;
        }
        return pages;
    });
}

const ScreenRegistrar screens(registerScheduleScreens);

} // namespace
