#pragma once

#include <QApplication>

// The GUI application object. Errors that escape an event handler end here instead of
// crossing Qt's event loop: a database failure has already been reported by the connection's
// error handler and ends the program; any other error is shown in the standard error box.
class TalvoroApplication : public QApplication
{
public:
    TalvoroApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The standard error box, for errors that are not the database's.
    static void showError(const QString &message);
};
