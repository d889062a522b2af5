// The screens of the daily time records, registered when the program loads.

#include "db/DataCon.h"
#include "dtr/TDTRGenerator_Forms.h"
#include "dtr/TGrossPaySetting_Forms.h"
#include "dtr/TJO_dtfFrames.h"
#include "dtr/TSemiMonthly_Forms.h"
#include "dtr/Update_timeForm.h"
#include "ui/AppState.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

namespace {

// The screen with the first worker found in the current month selected, and its popups. What
// the selection writes (the claim, the pending record) is rolled back afterwards.
QList<QImage> workerOnShow()
{
    QList<QImage> pages;
    Transaction untouched(*DataCon);
    TJO_dtfFrames frame(*DataCon, 0);
    frame.resize(1366, 760);
    const int month = QDate::currentDate().month() - 1;
    frame.monthBox()->setCurrentIndex(month);
    frame.monthChosen(month);
    frame.search();
    QTableView *grid = frame.grid();
    if (!grid->model() || grid->model()->rowCount() == 0)
        return pages;
    grid->setCurrentIndex(grid->model()->index(0, 1));
    frame.selectRow(grid->currentIndex());
    pages.append(frame.grab().toImage());
    const DtrView &view = frame.computation().view();
    if (view.mode == DtrMode::None)
        return pages;
    int worked = view.period_start.day();
    for (const DtrDay &d : view.days) {
        if (d.in.endsWith(QLatin1String("M"))) { // a time, "hh:mi AM"
            worked = d.dayss;
            break;
        }
    }
    frame.correctionPopup()->popup(view.jo_employeeid, worked, view.date_pay, {0, 0});
    pages.append(frame.correctionPopup()->grab().toImage());
    frame.correctionPopup()->hide();
    frame.periodPopup()->popup(frame.monthBox()->currentText(), view.offered, {0, 0});
    pages.append(frame.periodPopup()->grab().toImage());
    frame.periodPopup()->hide();
    frame.settingPopup()->show();
    pages.append(frame.settingPopup()->grab().toImage());
    frame.settingPopup()->hide();
    return pages;
}

void registerDtrScreens()
{
    // The account signed in is handed to the screen here, once: its basis setting asks that
    // account's password again.
    ScreenRegistry::addFrame(QStringLiteral("TJO_dtfFrames"),
                             [] { return new TJO_dtfFrames(*DataCon, userid); });
    ScreenRegistry::addDialog(QStringLiteral("TDTRGenerator_Forms"), [](const QVariantMap &) {
        return new TDTRGenerator_Forms(*DataCon);
    });
    ScreenRegistry::addDocument(QStringLiteral("TJO_dtfFrames-worker"), workerOnShow);
}

const ScreenRegistrar screens(registerDtrScreens);

} // namespace
