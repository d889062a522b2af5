#include "app/TalvoroApplication.h"

#include "core/InputCheck.h"
#include "db/DataCon.h"
#include "ui/Messages.h"

#include <QMessageBox>
#include <QTimer>
#include <cstdio>

TalvoroApplication::TalvoroApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Talvoro"));
    setQuitOnLastWindowClosed(true);
}

bool TalvoroApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError &e) {
        // A refused statement (or a commit whose outcome is unknown) fails the user's action
        // only: its transaction rolled back and the connection is fine. Anything else was
        // already shown by the connection's error handler, which asked the program to end.
        if (e.isRecoverable()) {
            std::fprintf(stderr, "talvoro: statement refused (%s): %s\n",
                         qPrintable(e.sqlState()), e.what());
            Messages::warning(activeWindow(), e.userMessage());
            return false;
        }
        exit(1);
    } catch (const InputError &e) {
        Messages::warning(activeWindow(), e.message());
    } catch (const std::exception &e) {
        showError(QString::fromUtf8(e.what()));
    }
    return false;
}

void TalvoroApplication::installConnectionErrorHandler(TDataCon &con)
{
    con.setErrorHandler([&con](const DbError &error) {
        // The driver's own words go to the terminal for whoever investigates; the user gets
        // the fixed message.
        std::fprintf(stderr, "talvoro: database error: %s\n", error.what());
        QMessageBox::critical(nullptr, QLatin1String(TDataCon::kErrorCaption),
                              QLatin1String(TDataCon::kErrorMessage));
        con.close();
        QApplication::exit(1);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
}

void TalvoroApplication::showError(const QString &message)
{
    QMessageBox::critical(nullptr, QApplication::applicationName(), message);
}
