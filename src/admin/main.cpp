#include "admin/AdminCommands.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("talvoro-admin"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QTextStream in(stdin);
    AdminCommands::Context context{{}, out, err, in};
    return AdminCommands::run(app.arguments().mid(1), context);
}
