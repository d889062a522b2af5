#include "app/TalvoroApplication.h"
#include "db/CoreQueries.h"
#include "db/DataCon.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

int main(int argc, char *argv[])
{
    TalvoroApplication app(argc, argv);

    TDataCon con;
    DataCon = &con;
    try {
        con.open(SqlConfigFile::readFile(SqlConfigFile::defaultPath()));
        con.requireSchema();
        registerCoreQueries(con.catalogue());
        con.catalogue().prepareAll(con);
    } catch (const SettingsError &e) {
        TalvoroApplication::showError(e.message());
        return 1;
    } catch (const DbError &e) {
        TalvoroApplication::showError(e.message());
        return 1;
    }
    TalvoroApplication::installConnectionErrorHandler(con);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Talvoro"));
    window.setMinimumSize(1285, 652);
    window.statusBar()->showMessage(QStringLiteral("Connected to %1").arg(con.config().database));
    window.show();
    return app.exec();
}
