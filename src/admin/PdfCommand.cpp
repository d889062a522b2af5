#include "admin/PdfCommand.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlConfig.h"
#include "deployment/DeploymentOrders.h"
#include "report/ReportOutput.h"

#include <QGuiApplication>
#include <QSaveFile>

namespace {

const char kUsage[] = "usage: talvoro-admin pdf deployment-order NUMBER FILE.pdf\n";

int fail(QTextStream &err, const QString &message)
{
    err << "talvoro-admin pdf: " << message << Qt::endl;
    return 1;
}

bool save(const report::ReportLayout &layout, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return report::writePdf(layout, &file) && file.commit();
}

int deploymentOrder(const QString &number, const QString &path, QTextStream &out, QTextStream &err,
                    const QString &configPath)
{
    TDataCon con(nullptr, QStringLiteral("admin-pdf"));
    con.open(SqlConfigFile::readFile(configPath));
    con.requireSchema();
    con.catalogue().addStandardQueries();
    DeploymentOrders orders(con);
    const auto deploymentid = orders.deploymentIdByNumber(number);
    if (!deploymentid)
        return fail(err, QStringLiteral("no deployment order numbered \"%1\"").arg(number));
    const auto document = orders.document(*deploymentid);
    if (!document)
        return fail(err, QStringLiteral("deployment order \"%1\" has no workers").arg(number));
    const report::ReportLayout layout =
        DeploymentOrderReport::layout(*document, QDate::currentDate());
    if (!save(layout, path))
        return fail(err, QStringLiteral("cannot write %1").arg(path));
    out << "wrote " << path << " (" << layout.pageCount()
        << (layout.pageCount() == 1 ? " page)" : " pages)") << Qt::endl;
    return 0;
}

} // namespace

int pdfCommand(const QStringList &args, QTextStream &out, QTextStream &err,
               const QString &configPath)
{
    if (args.value(0) == QLatin1String("--help")) {
        out << kUsage;
        return 0;
    }
    if (args.size() != 3 || args.at(0) != QLatin1String("deployment-order") ||
        args.at(1).isEmpty() || args.at(2).isEmpty()) {
        err << kUsage;
        return 2;
    }
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return fail(err, QStringLiteral("documents need a QGuiApplication (fonts)"));
    try {
        return deploymentOrder(args.at(1), args.at(2), out, err, configPath);
    } catch (const SettingsError &e) {
        return fail(err, e.message());
    } catch (const DbError &e) {
        return fail(err, e.message().simplified());
    }
}
