// The deployment order as a registered document: `talvoro-admin pdf deployment-order` and the
// screenshot tool's sample.

#include "db/DataCon.h"
#include "deployment/DeploymentOrderReport.h"
#include "deployment/DeploymentOrders.h"
#include "report/DocumentRegistry.h"

#include <QSqlQuery>

namespace {

using namespace report;

// Takes the first word as the order number, then reads that order's document. Either step coming
// back empty becomes DocumentNotFound, with a message naming the number.
ReportLayout orderByNumber(TDataCon &con, const QStringList &words)
{
    const QString &number = words.first();
    DeploymentOrders orders(con);
    const auto deploymentid = orders.deploymentIdByNumber(number);
    if (!deploymentid)
        throw DocumentNotFound{QStringLiteral("no deployment order numbered \"%1\"").arg(number)};
    const auto document = orders.document(*deploymentid);
    if (!document)
        throw DocumentNotFound{
            QStringLiteral("deployment order \"%1\" has no workers").arg(number)};
    return DeploymentOrderReport::layout(*document, QDate::currentDate());
}

// The first two pages of the order with the most lines.
QList<QImage> sample(TDataCon &con)
{
    // Picks the order with the most lines, with the lowest deploymentid breaking ties, so the
    // sample stays the same between runs on the same data.
    QSqlQuery q =
        con.exec(QStringLiteral("SELECT deploymentid FROM deployment_orders GROUP BY deploymentid "
                                "ORDER BY count(*) DESC, deploymentid LIMIT 1"));
    // An empty table, or an order without a document, gives no sample images rather than an error.
    if (!q.next())
        return {};
    const auto document = DeploymentOrders(con).document(q.value(0).toLongLong());
    if (!document)
        return {};
    return DocumentRegistry::firstPages(
        DeploymentOrderReport::layout(*document, QDate::currentDate()), 2, 110);
}

// Built at program load, this object adds the document to the registry, with its sample listed
// under the DeploymentOrderReport name.
const DocumentRegistrar registrar([] {
    DocumentRegistry::add({
        .name = QStringLiteral("deployment-order"),
        .description = QStringLiteral("a deployment order by its number (e.g. Jan-2025-3)"),
        .usage = QStringLiteral("talvoro-admin pdf deployment-order NUMBER FILE.pdf"),
        .minWords = 1,
        .maxWords = 1,
        .check = {},
        .layout = orderByNumber,
        .samples = {{QStringLiteral("DeploymentOrderReport"), sample}},
    });
});

} // namespace
