#pragma once

#include <QDate>
#include <QString>

class QProgressBar;

// Program-wide state shared between the main window and the screens, under the names the
// screens have always used. Screens hand a picked worker or office to the dialog they open
// through these.
extern QString IniName;          // full path of System_Control.ini beside the executable
extern qint64 userid;            // end_userid of the logged-in account
extern qint64 employeeid;        // worker picked last
extern qint64 officeid;          // office picked last in an office list
extern qint64 actual_officeid;   // set by the actual-office frame
extern QDate myDate;             // today, refreshed every second by the clock
extern int general_statusup;     // 1 after the funding form saved a new charge
extern QString ContractStatus;   // mode of the contract screen

namespace AppState {

// The progress bar of the main window's status bar, shared by long-running screens; nullptr
// when there is no main window (tools, tests).
QProgressBar *progressBar();
void setProgressBar(QProgressBar *bar);

} // namespace AppState
