// The time clocks' named queries and screens, registered when the program loads.

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "devices/NewDevice_Form.h"
#include "devices/TBio_ManagementFrames.h"
#include "devices/TBiometric_idForms.h"
#include "devices/TBiometric_idregFrames.h"
#include "devices/TDevice_punchForms.h"
#include "ui/ScreenRegistry.h"

namespace {

void registerDeviceQueries(QueryCatalogue &catalogue)
{
    // Workers deployed today with their time-clock number; the office shown is the actual
    // office when one is set. "Deployed today" is an overlap of the order's period with today
    // on the indexed dates, not an expansion of every order into days. officeid NULL lists
    // every office; else the workers deployed there without an actual office, and those
    // actually assigned there.
    catalogue.add(
        QStringLiteral("Biometricaviablelist"),
        QStringLiteral(
            "SELECT DISTINCT t.jo_employeeid,t.results,t.fullname,t.officename,t.jo_employee_bio "
            "FROM (SELECT jo_emplyee.jo_employeeid,CAST(now() AS date) as results,"
            "upper(concat(employee_lname,', ',employee_fname,' ',case when employee_mname is "
            "not null then concat(left(employee_mname,1),'. ') else '' end,employee_ext )) as "
            "fullname,case when actual_officeid is null then officename else (SELECT officename "
            "from office where officeid = actual_officeid) end as officename,jo_employee_bio "
            "FROM office INNER JOIN deployment_orderids ON office.officeid = "
            "deployment_orderids.officeid INNER JOIN deployment_orders ON "
            "deployment_orderids.deploymentid = deployment_orders.deploymentid INNER JOIN "
            "jo_emplyee ON deployment_orders.jo_employeeid = jo_emplyee.jo_employeeid WHERE "
            "deployment_orders.date_from < CAST(now() AS date) + 1 AND deployment_orders.date_to "
            ">= CAST(now() AS date) AND (CAST(:officeid AS bigint) IS NULL OR "
            "(deployment_orderids.officeid = :officeid and actual_officeid is null or "
            "actual_officeid = :officeid)) and (employee_lname ilike :value or employee_fname "
            "ilike :value)) AS t ORDER BY t.fullname"),
        {{QStringLiteral("value"), QStringLiteral("%")}});
    // One clock's punches, newest first, with the name of the worker holding the number.
    catalogue.add(
        QStringLiteral("Device_punchlist"),
        QStringLiteral(
            "SELECT to_char(p.punch_time, 'MM/DD/YYYY HH12:MI:SS AM') AS punch_time, "
            "p.bio_userid, CASE WHEN e.jo_employeeid IS NULL THEN '' ELSE "
            "upper(concat(e.employee_lname,', ',e.employee_fname,' ',case when "
            "e.employee_mname is not null then concat(left(e.employee_mname,1),'. ') else '' "
            "end,e.employee_ext)) END AS fullname, CASE p.punch_status WHEN 0 THEN 'Check-in' WHEN "
            "1 "
            "THEN 'Check-out' WHEN 2 THEN 'Break-out' WHEN 3 THEN 'Break-in' WHEN 4 THEN "
            "'Overtime-in' WHEN 5 THEN 'Overtime-out' ELSE p.punch_status::text END AS "
            "punch_status FROM zkteco_punches p LEFT JOIN jo_emplyee e ON e.jo_employee_bio = "
            "p.bio_userid AND e.jo_employee_bio <> 0 WHERE p.zkteco_deviceid = :deviceid ORDER "
            "BY p.punch_time DESC, p.bio_userid LIMIT :shown"));
}

void registerDeviceScreens()
{
    ScreenRegistry::addFrame(QStringLiteral("TBio_ManagementFrames"),
                             [] { return new TBio_ManagementFrames(*DataCon); });
    ScreenRegistry::addFrame(QStringLiteral("TBiometric_idregFrames"),
                             [] { return new TBiometric_idregFrames(*DataCon); });
    ScreenRegistry::addDialog(QStringLiteral("NewDevice_Form"), [](const QVariantMap &args) {
        return new NewDevice_Form(*DataCon, args.value(QStringLiteral("mode")).toString(),
                                  args.value(QStringLiteral("ip")).toString());
    });
    ScreenRegistry::addDialog(QStringLiteral("TBiometric_idForms"), [](const QVariantMap &args) {
        return new TBiometric_idForms(*DataCon,
                                      args.value(QStringLiteral("jo_employeeid")).toLongLong(),
                                      args.value(QStringLiteral("fullname")).toString(),
                                      args.value(QStringLiteral("jo_employee_bio")).toLongLong());
    });
    ScreenRegistry::addDialog(QStringLiteral("TDevice_punchForms"), [](const QVariantMap &args) {
        return new TDevice_punchForms(*DataCon,
                                      args.value(QStringLiteral("zkteco_deviceid")).toLongLong(),
                                      args.value(QStringLiteral("zkteco_ipadd")).toString());
    });
}

const QueryRegistrar queries(registerDeviceQueries);
const ScreenRegistrar screens(registerDeviceScreens);

} // namespace
