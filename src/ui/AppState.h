#pragma once

#include <QDate>
#include <QString>

class QProgressBar;

// Program-wide state of the main window, under the names the screens have always used. A
// picked worker or office never travels through here: a dialog gets it in its registry
// arguments and hands back what it chose through its DialogResult.
extern QString IniName; // full path of System_Control.ini beside the executable
extern qint64 userid;   // end_userid of the logged-in account
extern QDate myDate;    // today, refreshed every second by the clock

namespace AppState {

// The progress bar of the main window's status bar, shared by long-running screens; nullptr
// when there is no main window (tools, tests).
QProgressBar *progressBar();
void setProgressBar(QProgressBar *bar);

} // namespace AppState
