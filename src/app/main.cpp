/*
 * Starts the desktop program. It finds the settings file beside the executable and applies any
 * custom scale before the application object exists. It allows only one interactive instance,
 * opens the database, and then either shows the main window, captures screenshots, or measures
 * start-up time. The global IniName and DataCon are set before the forms and catalogue use them.
 */
#include "app/TalvoroApplication.h"
#include "core/IniFile.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SettingsLocation.h"
#include "shell/ConnectionFailure.h"
#include "shell/Ribbon.h"
#include "shell/Screenshots.h"
#include "shell/SingleInstance.h"
#include "shell/TFormData.h"
#include "shell/TMainForm.h"
#include "shell/TWelcome_Forms.h"
#include "ui/AppState.h"
#include "ui/SettingsFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

QString settingsPath(const char *argv0)
{
    // IniName is fixed beside the executable; QCoreApplication is not up yet, so it comes
    // from /proc when it can.
    QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    // Without /proc, argv[0] is used, which may be a relative path or a bare name.
    if (exe.isEmpty())
        exe = QString::fromLocal8Bit(argv0);
    return SettingsLocation::locate(QFileInfo(exe).absolutePath());
}

// Qt fixes the interface scale when the application starts, so "Custom DPI" is applied here.
void applyCustomDpi(const QString &iniPath)
{
    // Example: a CustomDPI of 144 gives a scale of 144 / 96 = 1.5. Values outside 48 to 300, and
    // 96 itself, leave the scale alone, and a QT_SCALE_FACTOR set by the user always wins.
    const int dpi = SettingsFile::forProgram(iniPath).number("Control", "CustomDPI", 0);
    if (dpi >= 48 && dpi <= 300 && dpi != 96 && qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", QByteArray::number(dpi / 96.0));
}

// Any error is shown in an error box, after which false makes main return 1.
bool connectDatabase(TDataCon &con)
{
    try {
        con.open(SqlConfigFile::readFile(IniName));
        con.requireSchema();
        return true;
    } catch (const SettingsError &e) {
        TalvoroApplication::showError(e.message());
    } catch (const DbError &e) {
        TalvoroApplication::showError(e.message());
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    const QString iniPath = settingsPath(argv[0]);
    // This must run before the application object is built, since the scale is read then.
    applyCustomDpi(iniPath);
    TalvoroApplication app(argc, argv);
    IniName = iniPath;

    const QStringList args = app.arguments();
    // Index 0 is the program itself, so only a later --screenshots counts; the word after it, if
    // any, names the output folder.
    const int shotsAt = int(args.indexOf(QStringLiteral("--screenshots")));
    const bool startupBench = args.contains(QStringLiteral("--startup-bench"));
    const bool batch = shotsAt > 0 || startupBench;

    SingleInstance instance;
    // Batch runs skip the single-instance check, so they can run while the program is already
    // open.
    if (!batch) {
        if (instance.activateRunning())
            return 0;
        instance.listen();
    }

    TDataCon con;
    DataCon = &con;
    TFormData formData;
    formData.setSkin(SettingsFile::forProgram(IniName).text("Control", "SkinName"));
    TMainForm window(con, formData);
    instance.setWindow(&window);
    // The window exists before the connection is made; if connecting fails, the program ends with
    // 1 after the error box.
    if (!connectDatabase(con))
        return 1;
    ConnectionFailure::install(con, formData);
    con.catalogue().addStandardQueries();
    window.ribbon()->refreshEnabled();

    if (shotsAt > 0) {
        qputenv("TALVORO_NO_SPLASH", "1");
        const QString dir = args.value(shotsAt + 1, QStringLiteral("screenshots"));
        // Exit code 0 only when at least one screenshot was captured.
        return Screenshots::captureAll(window, formData, dir) > 0 ? 0 : 1;
    }
    if (startupBench) {
        // Start-up is done when the splash closes and the log-in frame is in place.
        QObject::connect(&window, &TMainForm::startupFinished, &window, [&] {
            struct rusage usage
            {
            };
            getrusage(RUSAGE_SELF, &usage);
            // ru_maxrss is the peak resident size of this process, which Linux reports in
            // kilobytes.
            std::printf("startup-ms %lld peak-kb %ld\n", sinceStart.elapsed(), usage.ru_maxrss);
            std::fflush(stdout);
            QApplication::exit(0);
        });
    }
    window.show();
    return app.exec();
}
