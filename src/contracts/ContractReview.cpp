/*
 * Implements ContractReview, with every statement issued through TDataCon::exec. Only saveLine
 * wraps its two updates in m_con.transact. A batch is addressed either by contract_ids or by its
 * control number, and the number is matched with ILIKE on SqlText::likeLiteral. Input is checked
 * before any statement runs: saveLine and the two description writers throw std::invalid_argument,
 * and moveRate returns false.
 */
#include "contracts/ContractReview.h"

#include "db/DataCon.h"
#include "db/SqlText.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <stdexcept>

std::optional<double> ContractReview::parseRate(const QString &text)
{
    // Accepts "12", "12.", "12.5" and ".5". It refuses signs, exponents, commas and a lone ".".
    // Blanks are trimmed first, so " 7 " gives 7.
    static const QRegularExpression number(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    return t.toDouble();
}

void ContractReview::saveLine(qint64 contract_servid, qint64 deployid, double rate,
                              const QDate &from, const QDate &to)
{
    // These checks run before the transaction opens, so a refused line writes nothing. A one-day
    // line, with to equal to from, passes.
    if (!from.isValid() || !to.isValid() || to < from || rate < 0)
        throw std::invalid_argument("a rate and a period whose end is not before its start");
    // Both updates run inside one m_con.transact call.
    m_con.transact([&] {
        // Compared as dates: a line that ends on its deployment's own end keeps no custom end;
        // any other end, later ones too, is stored.
        m_con.exec(QStringLiteral("Update deployment_orders set date_custom = case when "
                                  "CAST(:date_to AS date) <> date_to::date then CAST(:date_to AS "
                                  "date) else null end where deployment_ordersid = :deployid"),
                   {{QStringLiteral("date_to"), to}, {QStringLiteral("deployid"), deployid}});
        // The dates and rate are written as given, whether date_custom was set or cleared just
        // before.
        m_con.exec(QStringLiteral("Update contract_services set jo_rate = :rate,cdate_from = "
                                  ":cdate_from, cdate_to = :cdate_to  where contract_servid = "
                                  ":contractid"),
                   {{QStringLiteral("rate"), rate},
                    {QStringLiteral("cdate_from"), from},
                    {QStringLiteral("cdate_to"), to},
                    {QStringLiteral("contractid"), contract_servid}});
    });
}

bool ContractReview::moveRate(qint64 contract_servid, double newRate)
{
    // Only an exact 0 is refused, and a negative rate is written as is. An unknown contract_servid
    // updates no row and still returns true.
    if (newRate == 0)
        return false;
    m_con.exec(
        QStringLiteral("Update contract_services set jo_rate = :rate where contract_servid = :id"),
        {{QStringLiteral("rate"), newRate}, {QStringLiteral("id"), contract_servid}});
    return true;
}

QString ContractReview::chargeOfBatch(qint64 contract_ids)
{
    // DISTINCT with ORDER BY and LIMIT 1 yields the alphabetically first description among the
    // batch's charges. Lines whose fundingid has no match drop out in the INNER JOIN, and an empty
    // QString comes back when none remain.
    QSqlQuery q = m_con.exec(
        QStringLiteral("SELECT Distinct funding_charges.description FROM contract_services INNER "
                       "JOIN funding_charges ON contract_services.fundingid = "
                       "funding_charges.fundingid WHERE contract_services.contract_ids = :id "
                       "ORDER BY funding_charges.description LIMIT 1"),
        {{QStringLiteral("id"), contract_ids}});
    return q.next() ? q.value(0).toString() : QString();
}

void ContractReview::changeCharge(const QString &number, qint64 fundid)
{
    // The subquery has LIMIT 1 and no ORDER BY, so when the pattern matches several batches, only
    // one of them is recharged. When no batch with lines matches, nothing changes.
    m_con.exec(QStringLiteral(
                   "Update contract_services set fundingid = :fundid where contract_ids = (SELECT "
                   "DISTINCT contract_services.contract_ids FROM contract_servids INNER JOIN "
                   "contract_services ON contract_servids.contract_ids = "
                   "contract_services.contract_ids WHERE contract_servids.contract_cntrl ilike "
                   ":number LIMIT 1)"),
               {{QStringLiteral("fundid"), fundid},
                {QStringLiteral("number"), SqlText::likeLiteral(number)}});
}

ContractReview::Recommender ContractReview::proposal(qint64 contract_ids)
{
    // The batch's own recommender and, in the same statement, the head of the batch's office.
    QSqlQuery q = m_con.exec(
        QStringLiteral(
            "SELECT contract_servids.recomm_fullname, contract_servids.recomm_positions, "
            "office.head_fname, upper(concat(head_fname,' ',case when head_mname <> '' then "
            "concat(left(head_mname,1),'. ') else '' end,head_lname,' ',head_ext)) as fullname, "
            "office.head_postion FROM contract_servids LEFT JOIN office ON office.officeid = "
            "contract_servids.officeid WHERE contract_servids.contract_ids = :id"),
        {{QStringLiteral("id"), contract_ids}});
    Recommender r;
    if (!q.next()) {
        r.status = QStringLiteral("No Data Found!");
        return r;
    }
    // A non-NULL recomm_fullname counts as Custom even when it is empty. The office head is used
    // only when the column is NULL. An empty or NULL head_fname, as when no office is joined,
    // gives "No Data Found!".
    if (!q.value(0).isNull()) {
        r.status = QStringLiteral("Custom");
        r.fullname = q.value(0).toString();
        r.positions = q.value(1).toString();
    } else if (q.value(2).toString().isEmpty()) {
        r.status = QStringLiteral("No Data Found!");
    } else {
        r.status = QStringLiteral("Default");
        // The SQL upper-cases "first M. last ext", adding the middle initial only for a non-empty
        // head_mname. For example, first "a", middle "b", last "c" and an empty ext give "A B. C
        // ", and trimmed() drops the trailing space.
        r.fullname = q.value(3).toString().trimmed();
        r.positions = q.value(4).toString();
    }
    return r;
}

void ContractReview::assignRecommender(qint64 contract_ids, const QString &fullname,
                                       const QString &position)
{
    // Both values are stored trimmed. A blank name is stored as "", which proposal reports as
    // Custom but recommenderName treats as none.
    m_con.exec(QStringLiteral("Update contract_servids set recomm_fullname = :name, "
                              "recomm_positions = :position WHERE contract_ids = :id"),
               {{QStringLiteral("name"), fullname.trimmed()},
                {QStringLiteral("position"), position.trimmed()},
                {QStringLiteral("id"), contract_ids}});
}

void ContractReview::resetRecommender(qint64 contract_ids)
{
    // With both columns NULL, proposal falls back to the office head again.
    m_con.exec(QStringLiteral("Update contract_servids set recomm_fullname = null, "
                              "recomm_positions = null WHERE contract_ids = :id"),
               {{QStringLiteral("id"), contract_ids}});
}

QString ContractReview::recommenderName(qint64 contract_ids)
{
    // recomm_fullname <> '' excludes both NULL and empty names.
    QSqlQuery q = m_con.exec(
        QStringLiteral("SELECT upper(recomm_fullname) as recomm_fullname,recomm_positions FROM "
                       "contract_servids WHERE contract_ids = :id and recomm_fullname <> ''"),
        {{QStringLiteral("id"), contract_ids}});
    return q.next() ? q.value(0).toString() : QString();
}

// Inserts one row per batch whose number matches, and none for an unknown number, without any
// error.
void ContractReview::attachDescription(const QString &number, qint64 job_descripid)
{
    // One statement: the batch's key is looked up as the row is inserted.
    m_con.exec(QStringLiteral("Insert into cont_jodescrip(job_descripid,contract_ids) SELECT "
                              ":job_descripid, contract_ids FROM contract_servids WHERE "
                              "contract_cntrl ILIKE :number"),
               {{QStringLiteral("job_descripid"), job_descripid},
                {QStringLiteral("number"), SqlText::likeLiteral(number)}});
}

void ContractReview::detachDescription(qint64 cont_jodescripid)
{
    m_con.exec(QStringLiteral("Delete from cont_jodescrip where cont_jodescripid = :id"),
               {{QStringLiteral("id"), cont_jodescripid}});
}

bool ContractReview::isDuplicateDescription(const QString &text, qint64 exceptId)
{
    // True as soon as one other row matches; the comparison ignores letter case through ILIKE.
    return m_con
        .exec(QStringLiteral("Select descrip_content FROM job_description WHERE descrip_content "
                             "ilike :text and job_descripid <> :id"),
              {{QStringLiteral("text"), SqlText::likeLiteral(text)},
               {QStringLiteral("id"), exceptId}})
        .next();
}

void ContractReview::saveDescription(const QString &text)
{
    // Only a blank text is refused, and the text is stored untrimmed. No duplicate check is made
    // here; isDuplicateDescription is the separate step for that.
    if (text.trimmed().isEmpty())
        throw std::invalid_argument("an empty job description is not saved");
    m_con.exec(QStringLiteral("Insert into job_description(descrip_content) values(:text)"),
               {{QStringLiteral("text"), text}});
}

void ContractReview::updateDescription(qint64 job_descripid, const QString &text)
{
    // The same blank rule as saveDescription applies. An unknown job_descripid updates no row and
    // raises no error.
    if (text.trimmed().isEmpty())
        throw std::invalid_argument("an empty job description is not saved");
    m_con.exec(QStringLiteral("Update job_description set descrip_content = :text where "
                              "job_descripid = :id"),
               {{QStringLiteral("text"), text}, {QStringLiteral("id"), job_descripid}});
}
