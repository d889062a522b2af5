/*
 * Reads, checks and writes worker rows in jo_emplyee, along with the names of each worker's office
 * and recommending person. Saving and updating first check the texts against their column widths.
 * Then, inside a transaction holding the jo_emplyee lock, they test for a duplicate ID number, bio
 * number or full name, and write only when none is found, so another workstation cannot slip a row
 * in between the check and the write. Invalid dates are written as typed NULLs. The account number
 * is passed through AccountNumber before it is stored.
 */
#include "records/WorkerRecords.h"

#include "core/InputCheck.h"
#include "db/DataCon.h"
#include "db/SqlText.h"
#include "records/AccountNumber.h"

#include <QSqlQuery>

namespace {

QVariant dateValue(const QDate &date)
{
    // An invalid date becomes a NULL of type QDate, so the column is written as NULL rather than
    // as an empty or zero date.
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
}

QDate dateOf(const QVariant &value)
{
    // Going through toDateTime().date() reads a date or a timestamp alike; a NULL column stays an
    // invalid date.
    return value.isNull() ? QDate() : value.toDateTime().date();
}

// Every column of the form but the photo and the account number, which each statement binds
// in its own way.
QVariantMap columnValues(const WorkerRecords::Worker &w)
{
    // The names and the ID number are trimmed here, just as the duplicate checks trim them, so
    // what is stored matches what was compared. The key "ctcdate" is the placeholder both
    // statements bind to the ctc_date column.
    return {{QStringLiteral("jo_employee_id"), w.jo_employee_id.trimmed()},
            {QStringLiteral("jo_employee_bio"), w.jo_employee_bio},
            {QStringLiteral("officeid"), w.officeid},
            {QStringLiteral("employee_fname"), w.employee_fname.trimmed()},
            {QStringLiteral("employee_mname"), w.employee_mname.trimmed()},
            {QStringLiteral("employee_lname"), w.employee_lname.trimmed()},
            {QStringLiteral("employee_ext"), w.employee_ext.trimmed()},
            {QStringLiteral("civil_status"), w.civil_status},
            {QStringLiteral("gender"), w.gender},
            {QStringLiteral("birthdate"), dateValue(w.birthdate)},
            {QStringLiteral("bithplace"), w.bithplace},
            {QStringLiteral("contact_no"), w.contact_no},
            {QStringLiteral("educ_attainment"), w.educ_attainment},
            {QStringLiteral("citizenshp"), w.citizenshp},
            {QStringLiteral("address"), w.address},
            {QStringLiteral("zip_code"), w.zip_code},
            {QStringLiteral("religion"), w.religion},
            {QStringLiteral("tin_no"), w.tin_no},
            {QStringLiteral("ctc_no"), w.ctc_no},
            {QStringLiteral("ctc_place"), w.ctc_place},
            {QStringLiteral("ctcdate"), dateValue(w.ctc_date)},
            {QStringLiteral("emp_recomid"), w.emp_recomid},
            {QStringLiteral("emp_course"), w.emp_course},
            {QStringLiteral("emp_specskills"), w.emp_specskills},
            {QStringLiteral("emp_skills"), w.emp_skills},
            {QStringLiteral("card_number"), w.card_number},
            {QStringLiteral("card_expire"), dateValue(w.card_expire)},
            {QStringLiteral("sss_num"), w.sss_num}};
}

// What the columns hold, checked before anything is written so that a refusal names the box.
void checkInput(const WorkerRecords::Worker &w)
{
    using W = WorkerRecords::Widths;
    using InputCheck::text;
    // Only the ID number, first name and last name pass true as the fourth argument; these are the
    // same three fields that hasRequired() demands.
    text(QStringLiteral("The ID number"), w.jo_employee_id, W::jo_employee_id, true);
    text(QStringLiteral("The first name"), w.employee_fname, W::name, true);
    text(QStringLiteral("The middle name"), w.employee_mname, W::name);
    text(QStringLiteral("The last name"), w.employee_lname, W::name, true);
    text(QStringLiteral("The name extension"), w.employee_ext, W::employee_ext);
    text(QStringLiteral("The place of birth"), w.bithplace, W::bithplace);
    text(QStringLiteral("The contact number"), w.contact_no, W::contact_no);
    text(QStringLiteral("The citizenship"), w.citizenshp, W::citizenshp);
    text(QStringLiteral("The address"), w.address, W::address, false, true);
    text(QStringLiteral("The zip code"), w.zip_code, W::zip_code);
    text(QStringLiteral("The religion"), w.religion, W::religion);
    text(QStringLiteral("The TIN"), w.tin_no, W::tin_no);
    text(QStringLiteral("The CTC number"), w.ctc_no, W::ctc_no);
    text(QStringLiteral("The CTC place"), w.ctc_place, W::ctc_place);
    // The course and both skill fields share one width.
    text(QStringLiteral("The course"), w.emp_course, W::skills);
    text(QStringLiteral("The special skills"), w.emp_specskills, W::skills);
    text(QStringLiteral("The other skills"), w.emp_skills, W::skills);
    // The account number is checked as typed, before AccountNumber::stored() reorders it for
    // saving.
    text(QStringLiteral("The account number"), w.account_number, W::account_number);
    text(QStringLiteral("The card number"), w.card_number, W::card_number);
    text(QStringLiteral("The SSS number"), w.sss_num, W::sss_num);
}

} // namespace

QString WorkerRecords::officeName(qint64 officeid)
{
    QSqlQuery q =
        m_con.exec(QStringLiteral("Select officename from office where officeid = :officeid"),
                   {{QStringLiteral("officeid"), officeid}});
    // When no office has this key, the name is empty.
    return q.next() ? q.value(0).toString() : QString();
}

QString WorkerRecords::recommenderName(qint64 emp_recomid)
{
    QSqlQuery q = m_con.exec(
        QStringLiteral("Select upper(concat(emp_fname,' ',left(emp_mname,1),'. ',emp_lname,' ',"
                       "emp_ext)) as fullname from emp_recommendation where emp_recomid = "
                       ":emp_recomid"),
        {{QStringLiteral("emp_recomid"), emp_recomid}});
    // When no recommending person has this key, the name is empty.
    return q.next() ? q.value(0).toString() : QString();
}

std::optional<WorkerRecords::Worker> WorkerRecords::worker(qint64 jo_employeeid)
{
    // Reuses the joined query and drops the two names.
    const std::optional<NamedWorker> named = workerWithNames(jo_employeeid);
    return named ? std::optional<Worker>(named->worker) : std::nullopt;
}

std::optional<WorkerRecords::NamedWorker> WorkerRecords::workerWithNames(qint64 jo_employeeid)
{
    // The worker with the names of his office and recommending person, in one round trip.
    QSqlQuery q = m_con.exec(
        QStringLiteral(
            "SELECT w.jo_employee_id, w.jo_employee_bio, w.officeid, w.employee_fname, "
            "w.employee_mname, w.employee_lname, w.employee_ext, w.civil_status, w.gender, "
            "w.birthdate, w.bithplace, w.contact_no, w.educ_attainment, w.citizenshp, w.address, "
            "w.zip_code, w.religion, w.tin_no, w.ctc_no, w.ctc_place, w.ctc_date, w.emp_recomid, "
            "w.emp_course, w.emp_specskills, w.emp_skills, w.emp_image, w.account_number, "
            "w.card_number, w.card_expire, w.sss_num, coalesce(o.officename, ''), CASE WHEN "
            "r.emp_recomid IS NULL THEN '' ELSE upper(concat(r.emp_fname,' ',"
            "left(r.emp_mname,1),'. ',r.emp_lname,' ',r.emp_ext)) END FROM jo_emplyee AS w LEFT "
            "JOIN office AS o ON o.officeid = w.officeid LEFT JOIN emp_recommendation AS r ON "
            "r.emp_recomid = w.emp_recomid WHERE w.jo_employeeid = :value"),
        {{QStringLiteral("value"), jo_employeeid}});
    if (!q.next())
        return std::nullopt;
    // Each reader below advances c by itself, so the assignments must stay in the SELECT's column
    // order. Moving one line would shift every later field.
    int c = 0;
    auto text = [&] { return q.value(c++).toString(); };
    auto number = [&] { return q.value(c++).toLongLong(); };
    auto date = [&] { return dateOf(q.value(c++)); };
    Worker w;
    w.jo_employee_id = text();
    // A NULL bio number or office key reads as 0 through toLongLong().
    w.jo_employee_bio = number();
    w.officeid = number();
    w.employee_fname = text();
    w.employee_mname = text();
    w.employee_lname = text();
    w.employee_ext = text();
    w.civil_status = text();
    w.gender = text();
    w.birthdate = date();
    w.bithplace = text();
    w.contact_no = text();
    w.educ_attainment = text();
    w.citizenshp = text();
    w.address = text();
    w.zip_code = text();
    w.religion = text();
    w.tin_no = text();
    w.ctc_no = text();
    w.ctc_place = text();
    w.ctc_date = date();
    // A worker with no recommending person reads as 0 here.
    w.emp_recomid = number();
    w.emp_course = text();
    w.emp_specskills = text();
    w.emp_skills = text();
    w.emp_image = q.value(c++).toByteArray();
    w.account_number = text();
    w.card_number = text();
    w.card_expire = date();
    w.sss_num = text();
    // The last two columns are the office name, then the recommender name. A braced initialiser
    // evaluates left to right, so text() reads them in that order.
    NamedWorker named{w, text(), text()};
    return named;
}

bool WorkerRecords::idNumberTaken(const QString &jo_employee_id, std::optional<qint64> self)
{
    // Letter case aside, on the expression index (a literal ILIKE read every row).
    QVariantMap values{{QStringLiteral("value"), jo_employee_id.trimmed()}};
    // Without self, any row with this ID counts, which suits a new worker. Letter case is ignored,
    // so "ab-01" matches "AB-01".
    if (!self)
        return m_con
            .exec(QStringLiteral("SELECT jo_employeeid FROM jo_emplyee WHERE "
                                 "lower(jo_employee_id) = lower(:value)"),
                  values)
            .next();
    // With self, the worker's own row is left out, so saving him with his unchanged ID is not a
    // duplicate.
    values.insert(QStringLiteral("self"), *self);
    return m_con
        .exec(QStringLiteral("SELECT jo_employeeid FROM jo_emplyee WHERE lower(jo_employee_id) = "
                             "lower(:value) and jo_employeeid <> :self"),
              values)
        .next();
}

bool WorkerRecords::bioNumberTaken(qint64 jo_employee_bio, std::optional<qint64> self)
{
    // Every worker without a time clock has 0; only a real number is unique.
    if (jo_employee_bio == 0)
        return false;
    // A nonzero bio number is matched exactly. When self is given, the worker's own row is
    // ignored.
    QVariantMap values{{QStringLiteral("value"), jo_employee_bio}};
    if (!self)
        return m_con
            .exec(QStringLiteral("SELECT jo_employee_bio FROM jo_emplyee WHERE jo_employee_bio "
                                 "= :value"),
                  values)
            .next();
    values.insert(QStringLiteral("self"), *self);
    return m_con
        .exec(QStringLiteral("SELECT jo_employee_bio FROM jo_emplyee WHERE jo_employee_bio = "
                             ":value and jo_employeeid <> :self"),
              values)
        .next();
}

bool WorkerRecords::nameTaken(const QString &fname, const QString &mname, const QString &lname,
                              const QString &ext, std::optional<qint64> self)
{
    // All four name parts must match, letter case aside, including the middle name and extension.
    // likeLiteral() is applied to each part before it meets ILIKE.
    QVariantMap values{{QStringLiteral("value"), SqlText::likeLiteral(fname.trimmed())},
                       {QStringLiteral("value1"), SqlText::likeLiteral(mname.trimmed())},
                       {QStringLiteral("value2"), SqlText::likeLiteral(lname.trimmed())},
                       {QStringLiteral("value3"), SqlText::likeLiteral(ext.trimmed())}};
    if (!self)
        return m_con
            .exec(QStringLiteral("Select employee_fname from jo_emplyee where employee_fname "
                                 "ilike :value and employee_mname ilike :value1 and "
                                 "employee_lname ilike :value2 and employee_ext ilike :value3"),
                  values)
            .next();
    values.insert(QStringLiteral("self"), *self);
    return m_con
        .exec(QStringLiteral("Select employee_fname from jo_emplyee where employee_fname ilike "
                             ":value and employee_mname ilike :value1 and employee_lname ilike "
                             ":value2 and employee_ext ilike :value3 and jo_employeeid <> :self"),
              values)
        .next();
}

// Without self, the key is bound as -1, so "jo_employeeid <> :self" leaves out only a row with
// that key. The cast lets the bound bio number be compared with 0 in the select list, so a bio
// number of 0 gives false, as in bioNumberTaken().
WorkerRecords::Duplicates WorkerRecords::duplicates(const Worker &w, std::optional<qint64> self)
{
    // The three checks of the form in one round trip; each means what its own check means.
    QSqlQuery q = m_con.exec(
        QStringLiteral(
            "SELECT EXISTS (SELECT 1 FROM jo_emplyee WHERE lower(jo_employee_id) = lower(:id) "
            "AND jo_employeeid <> :self), CAST(:bio AS bigint) <> 0 AND EXISTS (SELECT 1 FROM "
            "jo_emplyee WHERE jo_employee_bio = :bio AND jo_employeeid <> :self), EXISTS (SELECT "
            "1 FROM jo_emplyee WHERE employee_fname ilike :fname AND employee_mname ilike :mname "
            "AND employee_lname ilike :lname AND employee_ext ilike :ext AND jo_employeeid <> "
            ":self)"),
        {{QStringLiteral("id"), w.jo_employee_id.trimmed()},
         {QStringLiteral("bio"), w.jo_employee_bio},
         {QStringLiteral("fname"), SqlText::likeLiteral(w.employee_fname.trimmed())},
         {QStringLiteral("mname"), SqlText::likeLiteral(w.employee_mname.trimmed())},
         {QStringLiteral("lname"), SqlText::likeLiteral(w.employee_lname.trimmed())},
         {QStringLiteral("ext"), SqlText::likeLiteral(w.employee_ext.trimmed())},
         {QStringLiteral("self"), self.value_or(-1)}});
    // If no row comes back, all three flags stay false.
    Duplicates d;
    if (q.next()) {
        d.idNumber = q.value(0).toBool();
        d.bioNumber = q.value(1).toBool();
        d.name = q.value(2).toBool();
    }
    return d;
}

bool WorkerRecords::hasRequired(const Worker &w)
{
    // The fields are trimmed, so an ID or a name made only of spaces counts as missing.
    return !w.employee_fname.trimmed().isEmpty() && !w.employee_lname.trimmed().isEmpty() &&
           !w.jo_employee_id.trimmed().isEmpty();
}

WorkerRecords::Duplicates WorkerRecords::lockedDuplicates(const Worker &w,
                                                          std::optional<qint64> self)
{
    // Two workstations saving the same ID number at once must not both pass the check: the
    // caller's transaction took the "jo_emplyee" numbering lock with its BEGIN.
    return duplicates(w, self);
}

WorkerRecords::SaveResult WorkerRecords::save(const Worker &w)
{
    // checkInput runs first, outside the transaction and before the lock is taken.
    checkInput(w);
    return m_con.transactLocked(QStringLiteral("jo_emplyee"), [&] {
        SaveResult result;
        result.duplicates = lockedDuplicates(w, std::nullopt);
        // If any duplicate is found, the flags are returned without inserting anything.
        if (result.duplicates.any())
            return result;
        QVariantMap values = columnValues(w);
        // An empty image is bound as a typed NULL bytea, so a worker saved without a photo stores
        // NULL, not zero bytes.
        values.insert(QStringLiteral("Param0"), w.emp_image.isEmpty()
                                                    ? QVariant(QMetaType::fromType<QByteArray>())
                                                    : QVariant(w.emp_image));
        // Stored in the reordered form that AccountNumber::stored() gives; update() later compares
        // the typed text against this stored form.
        values.insert(QStringLiteral("account_number"), AccountNumber::stored(w.account_number));
        QSqlQuery q = m_con.exec(
            QStringLiteral(
                "Insert into jo_emplyee(emp_image,jo_employee_id,jo_employee_bio,officeid,"
                "employee_fname,employee_mname,employee_lname,employee_ext,civil_status,gender,"
                "birthdate,bithplace,contact_no,educ_attainment,citizenshp,address,zip_code,"
                "religion,tin_no,ctc_no,ctc_place,ctc_date,emp_recomid,emp_course,"
                "emp_specskills,emp_skills,account_number,card_number,card_expire,sss_num) "
                "values(:Param0,:jo_employee_id,:jo_employee_bio,:officeid,:employee_fname,"
                ":employee_mname,:employee_lname,:employee_ext,:civil_status,:gender,:birthdate,"
                ":bithplace,:contact_no,:educ_attainment,:citizenshp,:address,:zip_code,"
                ":religion,:tin_no,:ctc_no,:ctc_place,:ctcdate,:emp_recomid,:emp_course,"
                ":emp_specskills,:emp_skills,:account_number,:card_number,:card_expire,"
                ":sss_num) RETURNING jo_employeeid"),
            values);
        q.next();
        // RETURNING yields the key the database assigned to the new row, read from its single
        // result row.
        result.jo_employeeid = q.value(0).toLongLong();
        return result;
    });
}

WorkerRecords::Duplicates WorkerRecords::update(qint64 jo_employeeid, const Worker &w,
                                                const std::optional<QByteArray> &newPhoto)
{
    checkInput(w);
    return m_con.transactLocked(QStringLiteral("jo_emplyee"), [&] {
        // Here self is the worker being updated, so his own ID, bio number and name do not count
        // against him.
        const Duplicates duplicates = lockedDuplicates(w, jo_employeeid);
        if (duplicates.any())
            return duplicates;
        // The box shows the number as it is stored, already reordered; saving it unchanged
        // must not reorder it again (compared with the stored value in the statement itself).
        QVariantMap values = columnValues(w);
        // IS NOT DISTINCT FROM compares the typed text with the stored value, treating two NULLs
        // as equal. When they match, the stored value is kept; otherwise the reordered form is
        // written.
        values.insert(QStringLiteral("typed_account"), w.account_number);
        values.insert(QStringLiteral("account_number"), AccountNumber::stored(w.account_number));
        values.insert(QStringLiteral("value"), jo_employeeid);
        // When new_photo is false, the CASE keeps emp_image untouched. Param0 is still bound, as
        // empty bytes, because the statement names it either way.
        values.insert(QStringLiteral("new_photo"), newPhoto.has_value());
        values.insert(QStringLiteral("Param0"), newPhoto.value_or(QByteArray()));
        m_con.exec(
            QStringLiteral(
                "UPDATE jo_emplyee SET jo_employee_id = :jo_employee_id, jo_employee_bio = "
                ":jo_employee_bio, officeid = :officeid, employee_fname = :employee_fname, "
                "employee_mname = :employee_mname, employee_lname = :employee_lname, "
                "employee_ext = :employee_ext, civil_status = :civil_status, gender = :gender, "
                "birthdate = :birthdate, bithplace = :bithplace, contact_no = :contact_no, "
                "educ_attainment = :educ_attainment, citizenshp = :citizenshp, address = "
                ":address, zip_code = :zip_code, religion = :religion , tin_no = :tin_no, "
                "ctc_no = :ctc_no, ctc_place = :ctc_place, ctc_date = :ctcdate, emp_recomid = "
                ":emp_recomid, emp_course = :emp_course, emp_specskills = :emp_specskills, "
                "emp_skills = :emp_skills, account_number = CASE WHEN account_number IS NOT "
                "DISTINCT FROM CAST(:typed_account AS text) THEN account_number ELSE "
                ":account_number END, card_number = :card_number, card_expire = :card_expire, "
                "sss_num = :sss_num, emp_image = CASE WHEN CAST(:new_photo AS boolean) THEN "
                "CAST(:Param0 AS bytea) ELSE emp_image END WHERE jo_employeeid = :value"),
            values);
        // All flags are false at this point, since any duplicate already returned above.
        return duplicates;
    });
}

bool WorkerRecords::isDeployed(qint64 jo_employeeid)
{
    // True when at least one deployment order references the worker.
    return m_con
        .exec(QStringLiteral("SELECT deployment_orders.deployment_ordersid FROM jo_emplyee INNER "
                             "JOIN deployment_orders ON jo_emplyee.jo_employeeid = "
                             "deployment_orders.jo_employeeid WHERE jo_emplyee.jo_employeeid = "
                             ":value"),
              {{QStringLiteral("value"), jo_employeeid}})
        .next();
}

WorkerRecords::DeleteResult WorkerRecords::deleteWorker(qint64 jo_employeeid)
{
    // The check and the delete run in one transaction. A deployed worker is reported and left in
    // place.
    return m_con.transact([&] {
        if (isDeployed(jo_employeeid))
            return DeleteResult::Deployed;
        // Reached only when no deployment order names the worker.
        m_con.exec(QStringLiteral("Delete from jo_emplyee where jo_employeeid = :value"),
                   {{QStringLiteral("value"), jo_employeeid}});
        return DeleteResult::Deleted;
    });
}
