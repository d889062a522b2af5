// Screens and documents of contracts and the workforce listings, registered when the program
// loads.

#include "contracts/ContractServiceReport.h"
#include "contracts/TContract_ServicesFrames.h"
#include "contracts/TContract_byEmpForms.h"
#include "contracts/TContract_descripForms.h"
#include "contracts/TJO_DescriptionForms.h"
#include "contracts/TJO_DescriptionFrames.h"
#include "contracts/TJO_withChargingFrames.h"
#include "contracts/TRecomm_approvedForms.h"
#include "contracts/TViewContract_ServicesFrames.h"
#include "contracts/Trate_contForms.h"
#include "contracts/WorkforceListings.h"
#include "db/DataCon.h"
#include "report/DocumentRegistry.h"
#include "report/ReportOutput.h"
#include "ui/ScreenRegistry.h"

#include <QSqlQuery>

namespace {

using report::DocumentRegistry::firstPages;

// The demo listings cover the first quarter of the year.
QList<QImage> listingSample(ListingReports::Kind kind)
{
    // Uses the global DataCon. choosePeriod turns 1 January to 31 March of the current year into
    // the value data() reads, and only the first page is rendered.
    WorkforceListings listings(*DataCon);
    const int year = QDate::currentDate().year();
    const QString asOf = listings.choosePeriod(QDate(year, 1, 1), QDate(year, 3, 31));
    return firstPages(ListingReports::layout(kind, listings.data(asOf)), 1);
}

void registerContractScreens()
{
    // Each factory builds its screen on the shared *DataCon only when the registry calls it; the
    // string is the name the screen is looked up by.
    ScreenRegistry::addFrame(QStringLiteral("TContract_ServicesFrames"),
                             [] { return new TContract_ServicesFrames(*DataCon); });
    ScreenRegistry::addFrame(QStringLiteral("TViewContract_ServicesFrames"),
                             [] { return new TViewContract_ServicesFrames(*DataCon); });
    ScreenRegistry::addFrame(QStringLiteral("TJO_DescriptionFrames"),
                             [] { return new TJO_DescriptionFrames(*DataCon); });
    ScreenRegistry::addFrame(QStringLiteral("TJO_withChargingFrames"),
                             [] { return new TJO_withChargingFrames(*DataCon); });
    // title, date_from, date_to, rate, contractid (contract_servid), deployid: from both
    // contract screens and the worker's history.
    ScreenRegistry::addDialog(QStringLiteral("TContract_byEmpForms"), [](const QVariantMap &args) {
        // The whole argument map is passed on, so the form itself reads the keys listed above.
        return new TContract_byEmpForms(*DataCon, args);
    });
    ScreenRegistry::addDialog(QStringLiteral("Trate_contForms"), [](const QVariantMap &args) {
        // Only control_number is read, and a missing key gives an empty number.
        return new Trate_contForms(*DataCon,
                                   args.value(QStringLiteral("control_number")).toString());
    });
    ScreenRegistry::addDialog(
        QStringLiteral("TContract_descripForms"), [](const QVariantMap &args) {
            // Only control_cont is read, and a missing key gives an empty number.
            return new TContract_descripForms(
                *DataCon, args.value(QStringLiteral("control_cont")).toString());
        });
    ScreenRegistry::addDialog(QStringLiteral("TRecomm_approvedForms"), [](const QVariantMap &args) {
        // recommid is read as a qint64, and a missing key gives 0.
        return new TRecomm_approvedForms(*DataCon,
                                         args.value(QStringLiteral("recommid")).toLongLong());
    });
    // mode "save", or "edit" with job_descripid and descrip_content.
    ScreenRegistry::addDialog(QStringLiteral("TJO_DescriptionForms"), [](const QVariantMap &args) {
        // The map is passed whole, so the form decides between "save" and "edit".
        return new TJO_DescriptionForms(*DataCon, args);
    });

    // The batch with the most lines, its first two pages.
    ScreenRegistry::addDocument(QStringLiteral("Contract_ServiceReport"), [] {
        // Lines are grouped by number and ordered by count, with ties going to the lowest number,
        // so the same data always gives the same sample. The INNER JOIN means a batch without
        // lines is never chosen.
        QSqlQuery q = DataCon->exec(QStringLiteral(
            "SELECT contract_cntrl FROM contract_servids INNER JOIN contract_services ON "
            "contract_servids.contract_ids = contract_services.contract_ids GROUP BY "
            "contract_cntrl ORDER BY count(*) DESC, contract_cntrl LIMIT 1"));
        // No batch with lines yields an empty image list.
        if (!q.next())
            return QList<QImage>();
        const auto document = readContractDocument(*DataCon, q.value(0).toString());
        // readContractDocument can still find no batch for the number, and that also yields an
        // empty list.
        return document ? firstPages(ContractServiceReport::layout(*document), 2) : QList<QImage>();
    });
    // The three listing samples differ only in Kind and all read the same first-quarter period.
    ScreenRegistry::addDocument(QStringLiteral("JOwithChargingReport"),
                                [] { return listingSample(ListingReports::Kind::Charging); });
    ScreenRegistry::addDocument(QStringLiteral("JObyOfficeReport"),
                                [] { return listingSample(ListingReports::Kind::Office); });
    ScreenRegistry::addDocument(QStringLiteral("JO_ActiveonMonthReport"),
                                [] { return listingSample(ListingReports::Kind::Active); });
}

const ScreenRegistrar screens(registerContractScreens);

} // namespace
