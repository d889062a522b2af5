/*
 * Defines the program-wide globals; the progress bar pointer stays null until setProgressBar is
 * called.
 */
#include "ui/AppState.h"

QString IniName;
qint64 userid = 0;
QDate myDate;

namespace AppState {
namespace {
QProgressBar *g_progressBar = nullptr;
}

QProgressBar *progressBar()
{
    return g_progressBar;
}

void setProgressBar(QProgressBar *bar)
{
    g_progressBar = bar;
}

} // namespace AppState
