#include "ui/AppState.h"

QString IniName;
qint64 userid = 0;
qint64 employeeid = 0;
qint64 officeid = 0;
qint64 actual_officeid = 0;
QDate myDate;
int general_statusup = 0;
QString ContractStatus;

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
