#pragma once

#include "report/DocumentParts.h"
#include "report/Report.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

// What the printed deployment order shows: the header of the order, its lines and the two
// signature blocks. DeploymentOrders::document() reads it from the database.
struct DeploymentOrderDocument
{
    QString number;     // deployment_order
    QString officeType; // office_type, e.g. "Department"
    QString shortname;
    QString mainOffice; // empty when the office has no main office
    QDate dateFrom;
    QDate dateTo;
    // One map per line, already sorted by charge description and then name: "fullname",
    // "actual_shortname" (empty or NULL without an actual office), "description" (NULL for a
    // line not yet charged).
    std::vector<QVariantMap> lines;
    Signatory preparedBy;
    Signatory notedBy;
};

// The printed deployment order (letter, portrait): the city's letterhead, the number and the
// date, the addressee, the paragraph that hires the workers for the period, the workers grouped
// by funding charge and numbered across the whole order, the signature blocks on the last page
// and "Page x of y" at the foot of every page.
namespace DeploymentOrderReport {

// "The following are hereby hired as Job Order workers ..." for this many lines, with the
// period in bold, as HTML.
QString paragraph(const DeploymentOrderDocument &document);
// The addressed office: the short name, or main office and short name, upper-cased.
QString officeLine(const DeploymentOrderDocument &document);

report::Report build(const DeploymentOrderDocument &document, const QDate &printDate);
report::ReportLayout layout(const DeploymentOrderDocument &document, const QDate &printDate);

} // namespace DeploymentOrderReport
