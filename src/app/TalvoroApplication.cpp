#include "app/TalvoroApplication.h"

#include "db/DataCon.h"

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
    } catch (const DbError &) {
        // Already shown by the connection's error handler, which asked the program to end.
        exit(1);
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
