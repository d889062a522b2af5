/*
 * Assembles everything the printed contract needs for one batch number: the four fixed
 * signatories, the batch's key and office, its recommender and "Noted by:" signatory, its lines
 * and its attached job descriptions. readContractDocument runs the steps in a fixed order.
 * Signatories come first, so even the "#" form has them. readBatch then supplies the office that
 * readLines binds and the contract_ids that selects the job descriptions. A number that matches no
 * batch yields std::nullopt, and every statement goes through TDataCon::exec.
 */
#include "contracts/ContractServiceReport.h"

#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The batch, its own recommender (a non-empty name only) and the signing office of the charge
// of its first line: "Noted by:" is printed for the vice mayor's office (code 2) only.
QSqlQuery readBatch(TDataCon &con, const QString &number)
{
    // ILIKE matches the number regardless of letter case, and LIMIT 1 keeps a single batch when
    // several match. The LATERAL subquery takes the line with the lowest contract_servid, and it
    // is joined ON true. A batch with no lines therefore still returns a row, with the charge
    // columns NULL.
    return con.exec(
        QStringLiteral(
            "SELECT contract_servids.contract_ids, contract_servids.officeid, CASE WHEN "
            "recomm_fullname <> '' THEN upper(recomm_fullname) END AS recomm_fullname, "
            "recomm_positions, office_charge.fullname, office_charge.designation, "
            "office_charge.office_of FROM contract_servids LEFT JOIN LATERAL (SELECT fundingid "
            "FROM contract_services WHERE contract_services.contract_ids = "
            "contract_servids.contract_ids ORDER BY contract_servid LIMIT 1) AS first_line ON "
            "true LEFT JOIN funding_charges ON funding_charges.fundingid = first_line.fundingid "
            "LEFT JOIN office_charge ON office_charge.office_of = funding_charges.office_of "
            "WHERE contract_servids.contract_cntrl ILIKE :number LIMIT 1"),
        {{QStringLiteral("number"), SqlText::likeLiteral(number)}});
}

// Rows arrive in signatoriesid order, so a later row of the same type overwrites an earlier one. A
// row matching none of the first three types is taken as "Contract - Approved", of which only the
// trimmed name is kept.
void readSignatories(TDataCon &con, ContractDocument &d)
{
    QSqlQuery q = con.exec(QStringLiteral(
        "SELECT sig_type,upper(fullname) as fullname,positions,designations FROM signatories "
        "where sig_type ilike 'Contract - Prepared by' or sig_type ilike 'Contract - Budget' or "
        "sig_type ilike 'Contract - Accounting' or sig_type ilike 'Contract - Approved' ORDER BY "
        "signatoriesid"));
    while (q.next()) {
        const QString type = q.value(0).toString().toLower();
        const Signatory s{q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
        if (type == QLatin1String("contract - prepared by"))
            d.preparedBy = s;
        else if (type == QLatin1String("contract - budget"))
            d.budget = s;
        else if (type == QLatin1String("contract - accounting"))
            d.accounting = s;
        else
            d.approvedBy = s.fullname.trimmed();
    }
}

// Through the statement of Contract_ServicesQuery, run on its own: the query's model may be on
// a grid, and printing must not change what a grid shows.
void readLines(TDataCon &con, ContractDocument &d)
{
    // The number is already trimmed and the office comes from the batch row, so only lines of the
    // batch's own office are read.
    QSqlQuery rows = con.exec(con.catalogue().query(QStringLiteral("Contract_ServicesQuery")).sql(),
                              {{QStringLiteral("contract"), SqlText::likeLiteral(d.number)},
                               {QStringLiteral("officeid"), d.officeid}});
    const QSqlRecord record = rows.record();
    while (rows.next()) {
        QVariantMap line;
        for (int c = 0; c < record.count(); ++c) {
            // The first field of a name wins, as a report field of that name reads it.
            if (!line.contains(record.fieldName(c)))
                line.insert(record.fieldName(c), rows.value(c));
        }
        d.lines.push_back(line);
    }
}

} // namespace

std::optional<ContractDocument> readContractDocument(TDataCon &con, const QString &number)
{
    ContractDocument d;
    d.number = number;
    readSignatories(con, d);
    // "#" returns straight after the signatories and never touches the batch tables, so the
    // document has no lines, no key and no recommender.
    if (number == QLatin1String("#"))
        return d; // the empty contract, without a recommender
    QSqlQuery batch = readBatch(con, number);
    if (!batch.next())
        return std::nullopt;
    // Trimmed only once the batch is found; the lookup itself used the number exactly as passed.
    d.number = number.trimmed();
    d.contract_ids = batch.value(0).toLongLong();
    d.officeid = batch.value(1).toLongLong();
    // Column 2 is NULL for an empty or NULL recomm_fullname because of the CASE in readBatch, so
    // an empty name leaves recommender unset.
    if (!batch.value(2).isNull())
        d.recommender = Signatory{batch.value(2).toString(), batch.value(3).toString(), {}};
    // Column 6 is the office_of of the first line's charge. It is NULL when the batch has no line
    // or the line has no charge, and NULL reads as 0, so no "Noted by:" is set.
    if (batch.value(6).toInt() == 2)
        d.notedBy = Signatory{batch.value(4).toString(), batch.value(5).toString(), {}};
    readLines(con, d);
    // Job descriptions come in attachment order (cont_jodescripid), the same order
    // JOB_ContDescriplist lists them in.
    QSqlQuery texts = con.exec(
        QStringLiteral("SELECT job_description.descrip_content FROM contract_servids INNER JOIN "
                       "cont_jodescrip ON contract_servids.contract_ids = "
                       "cont_jodescrip.contract_ids INNER JOIN job_description ON "
                       "cont_jodescrip.job_descripid = job_description.job_descripid WHERE "
                       "contract_servids.contract_ids = :id ORDER BY cont_jodescripid"),
        {{QStringLiteral("id"), d.contract_ids}});
    while (texts.next())
        d.jobDescriptions.append(texts.value(0).toString());
    return d;
}
