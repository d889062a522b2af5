#include "app/TalvoroApplication.h"

#include "core/InputCheck.h"
#include "db/DataCon.h"
#include "ui/Messages.h"

#include <QMessageBox>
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
            std::fprintf(stderr, "talvoro: statement refused (%s): %s\n", qPrintable(e.sqlState()),
                         e.what());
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

void TalvoroApplication::showError(const QString &message)
{
    QMessageBox::critical(nullptr, QApplication::applicationName(), message);
}
