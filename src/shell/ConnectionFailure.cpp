#include "shell/ConnectionFailure.h"

#include "db/DataCon.h"
#include "shell/TFormData.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace {

void quitProgram()
{
    QApplication::exit(1);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

} // namespace

void ConnectionFailure::install(TDataCon &con, TFormData &formData,
                                std::function<void()> endProgram)
{
    if (!endProgram)
        endProgram = quitProgram;
    con.setErrorHandler([&con, &formData, endProgram](const DbError &error) {
        // The program is over: the clock stops before the message, so nothing behind the box
        // goes on as if the system were still working.
        formData.stopClock();
        // The driver's own words go to the terminal for whoever investigates; the user gets
        // the fixed message.
        std::fprintf(stderr, "talvoro: database error: %s\n", error.what());
        Messages::error(nullptr, QLatin1String(TDataCon::kErrorMessage),
                        QLatin1String(TDataCon::kErrorCaption));
        con.close();
        endProgram();
    });
}
