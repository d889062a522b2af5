#include "admin/AdminCommands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

QtMessageHandler previousHandler = nullptr;

// After a reconnect the driver warns that it cannot free statements of the dead connection;
// the command's own one-line outcome is what the administrator needs.
void quietStatementCleanup(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("Unable to free statement")))
        return;
    if (previousHandler)
        previousHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

int main(int argc, char *argv[])
{
    previousHandler = qInstallMessageHandler(quietStatementCleanup);
    // Documents are laid out with real fonts, which need a GUI application (without a display);
    // every other command stays a plain console program.
    bool rendersDocuments = false;
    for (int i = 1; i < argc; ++i)
        rendersDocuments = rendersDocuments || std::strcmp(argv[i], "pdf") == 0;
    std::unique_ptr<QCoreApplication> app;
    if (rendersDocuments) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("talvoro-admin"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QTextStream in(stdin);
    AdminCommands::Context context{{}, out, err, in};
    return AdminCommands::run(app->arguments().mid(1), context);
}
