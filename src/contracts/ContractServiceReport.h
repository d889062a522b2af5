#pragma once

#include "deployment/DeploymentOrderReport.h"
#include "report/Report.h"

#include <QStringList>
#include <optional>
#include <vector>

class TDataCon;

// What the printed contract of services shows; everything comes from the batch itself (its
// office, its own recommender, its lines' charge for "Noted by:").
struct ContractDocument
{
    QString number; // contract_cntrl, "#" for the empty contract
    qint64 contract_ids = 0;
    qint64 officeid = 0;
    // One map per line of Contract_ServicesQuery, by last and first name: row_number, fullname,
    // jo_rate, cdate_from, cdate_to, description, shortname, tin_no, groupings.
    std::vector<QVariantMap> lines;
    Signatory preparedBy;
    Signatory budget;
    Signatory accounting;
    QString approvedBy; // upper-cased 'Contract - Approved' signatory; empty when blank
    std::optional<Signatory> recommender; // the batch's own, when it has one
    std::optional<Signatory> notedBy;     // the charge's signing head when its office_of is 2
    QStringList jobDescriptions;          // in the order they were attached
};

// Reads the document of a batch: refreshes Contract_ServicesQuery and reads the signatories,
// the recommender, the charge's signing office and the job descriptions (four statements).
// Nothing when no batch has that number.
std::optional<ContractDocument> readContractDocument(TDataCon &con, const QString &number);

// The contract of services ("Contract_ServiceReport"): 8.5 x 13 in landscape, margins 6.35 mm;
// groups of 14 lines that never split across a page, each closed by a line of crosses; the
// clause on every page, the signature blocks on the last, "JOB DESCRIPTION" after the last
// group, "Page x of y".
namespace ContractServiceReport {

inline constexpr int kGroupSize = 14;
inline constexpr char kCrosses[] = "x - x - x - x - x - x - x - x - x - x - x - x - x - x - x - x";
extern const char kClause[];

// Left edge of the "Prepared by:" block, from the band's left edge.
qreal preparedByX(bool hasRecommender);

report::Report build(const ContractDocument &document);
report::ReportLayout layout(const ContractDocument &document);

} // namespace ContractServiceReport
