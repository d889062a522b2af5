/*
 * Reads and writes the office table through TDataCon. The values() helper builds the parameters
 * that save() and update() share from an Office. The duplicate checks run before a save or update
 * and the reference check before a delete. deleteOffice() repeats that check inside the same
 * transaction as the DELETE. The lists come back sorted by name as key and name pairs or short
 * names.
 */
#include "records/OfficeLibrary.h"

#include "db/DataCon.h"
#include "db/SqlText.h"

#include <QSqlQuery>

namespace {

// An empty box is stored as empty text, never NULL: lists and documents compare with ''.
QString text(const QString &s)
{
    // Only a null string is replaced. An empty, non-null string passes through unchanged.
    return s.isNull() ? QStringLiteral("") : s;
}

QVariantMap values(const OfficeLibrary::Office &o)
{
    // The keys match the placeholder names in save() and update(). officeid is left out: an insert
    // gets it from RETURNING, and update() adds it for its WHERE clause.
    return {{QStringLiteral("officename"), text(o.officename)},
            {QStringLiteral("shortname"), text(o.shortname)},
            {QStringLiteral("office_address"), text(o.office_address)},
            {QStringLiteral("contact_no"), text(o.contact_no)},
            {QStringLiteral("head_fname"), text(o.head_fname)},
            {QStringLiteral("head_mname"), text(o.head_mname)},
            {QStringLiteral("head_lname"), text(o.head_lname)},
            {QStringLiteral("head_ext"), text(o.head_ext)},
            {QStringLiteral("head_postion"), text(o.head_postion)},
            {QStringLiteral("office_type"), text(o.office_type)},
            {QStringLiteral("main_office"), text(o.main_office)},
            {QStringLiteral("head_designation"), text(o.head_designation)},
            {QStringLiteral("office_code"), text(o.office_code)}};
}

} // namespace

const QStringList &OfficeLibrary::officeTypes()
{
    // The list is built once, on first call, and the same reference is returned after that.
    static const QStringList types{QStringLiteral("Department"), QStringLiteral("Division"),
                                   QStringLiteral("Section"), QStringLiteral("Unit")};
    return types;
}

// Examples: "" gives false, "Department" gives false, and "Division" or "Unit" gives true. The
// test compares exact text, so letter case matters here.
bool OfficeLibrary::takesMainOffice(const QString &officeType)
{
    // No type chosen yet counts as a department: there is nothing to belong to.
    return !officeType.isEmpty() && officeType != officeTypes().first();
}

OfficeNames OfficeLibrary::officeNames()
{
    return officeNamesExcept(0); // no office has key 0
}

OfficeNames OfficeLibrary::officeNamesExcept(qint64 officeid)
{
    // Offices with equal names are ordered by key, so their order stays the same from one call to
    // the next.
    QSqlQuery q = m_con.exec(QStringLiteral("Select officeid, officename from office WHERE "
                                            "officeid <> :officeid order by officename, officeid"),
                             {{QStringLiteral("officeid"), officeid}});
    OfficeNames offices;
    while (q.next())
        offices.append({q.value(0).toLongLong(), q.value(1).toString()});
    return offices;
}

std::optional<OfficeLibrary::Office> OfficeLibrary::office(qint64 officeid)
{
    QSqlQuery q = m_con.exec(
        QStringLiteral("SELECT officeid, officename, shortname, office_address, contact_no, "
                       "head_fname, head_mname, head_lname, head_ext, head_postion,office_type,"
                       "main_office,head_designation,office_code FROM office  WHERE officeid = "
                       ":value"),
        {{QStringLiteral("value"), officeid}});
    // No row means the office was deleted or never existed.
    if (!q.next())
        return std::nullopt;
    // Values are read by position, so the indices 0 to 13 must follow the order of the SELECT list
    // above.
    Office o;
    o.officeid = q.value(0).toLongLong();
    o.officename = q.value(1).toString();
    o.shortname = q.value(2).toString();
    o.office_address = q.value(3).toString();
    o.contact_no = q.value(4).toString();
    o.head_fname = q.value(5).toString();
    o.head_mname = q.value(6).toString();
    o.head_lname = q.value(7).toString();
    o.head_ext = q.value(8).toString();
    o.head_postion = q.value(9).toString();
    o.office_type = q.value(10).toString();
    o.main_office = q.value(11).toString();
    o.head_designation = q.value(12).toString();
    o.office_code = q.value(13).toString();
    return o;
}

QStringList OfficeLibrary::departments()
{
    // Without wildcards, ilike acts as a case-insensitive equality. DISTINCT gives one entry for
    // departments that share a short name. There is no ORDER BY, so the order is whatever the
    // database returns.
    QSqlQuery q = m_con.exec(QStringLiteral(
        "SELECT DISTINCT shortname FROM office WHERE office_type ilike 'department'"));
    QStringList names;
    while (q.next())
        names.append(q.value(0).toString());
    return names;
}

bool OfficeLibrary::isDuplicateNew(const QString &officename, const QString &shortname)
{
    // Both values go through SqlText::likeLiteral before being compared with ilike.
    QSqlQuery q = m_con.exec(QStringLiteral("Select officeid from office where officename ilike "
                                            ":officename AND shortname ilike :shortname "),
                             {{QStringLiteral("officename"), SqlText::likeLiteral(officename)},
                              {QStringLiteral("shortname"), SqlText::likeLiteral(shortname)}});
    // Any matching row counts as a duplicate.
    return q.next();
}

bool OfficeLibrary::isDuplicateEdit(const QString &officename, const QString &office_code,
                                    qint64 officeid)
{
    // Unlike isDuplicateNew, this check compares the office code instead of the short name.
    // Excluding officeid lets an office be saved unchanged without matching itself.
    QSqlQuery q = m_con.exec(
        QStringLiteral("Select officeid from office where (officename ilike :officename AND "
                       "office_code ilike :office_code) and officeid <> :officeid"),
        {{QStringLiteral("officename"), SqlText::likeLiteral(officename)},
         {QStringLiteral("office_code"), SqlText::likeLiteral(office_code)},
         {QStringLiteral("officeid"), officeid}});
    return q.next();
}

qint64 OfficeLibrary::save(const Office &office)
{
    QSqlQuery q = m_con.exec(
        QStringLiteral(
            "Insert into office(officename,shortname,office_address,contact_no,head_fname,"
            "head_mname,head_lname,head_ext,head_postion,office_type,main_office,"
            "head_designation,office_code) values(:officename,:shortname,:office_address,"
            ":contact_no,:head_fname,:head_mname,:head_lname,:head_ext,:head_postion,"
            ":office_type,:main_office,:head_designation,:office_code) RETURNING officeid"),
        values(office));
    // RETURNING produces a single row. next() moves onto it so that value(0) reads the new key.
    q.next();
    return q.value(0).toLongLong();
}

void OfficeLibrary::update(const Office &office)
{
    // The parameters are the same as for an insert, plus officeid for the WHERE clause.
    QVariantMap v = values(office);
    v.insert(QStringLiteral("officeid"), office.officeid);
    m_con.exec(
        QStringLiteral("Update office set officename = :officename,shortname = :shortname,"
                       "office_address = :office_address,contact_no = :contact_no,head_fname = "
                       ":head_fname,head_mname = :head_mname,head_lname = :head_lname,head_ext = "
                       ":head_ext,head_postion = :head_postion,office_type = :office_type,"
                       "main_office = :main_office,head_designation = :head_designation,"
                       "office_code = :office_code where officeid = :officeid"),
        v);
}

bool OfficeLibrary::isReferenced(qint64 officeid)
{
    // Every record that keeps an office key: workers (their office and the office they
    // actually report to), deployment orders, contracts and their batches, funding charges,
    // payrolls and time clocks.
    QSqlQuery q = m_con.exec(
        QStringLiteral(
            "SELECT EXISTS (SELECT 1 FROM jo_emplyee WHERE officeid = :id OR actual_officeid = "
            ":id) OR EXISTS (SELECT 1 FROM deployment_orderids WHERE officeid = :id) "
            "OR EXISTS (SELECT 1 FROM contract_services WHERE officeid = :id) "
            "OR EXISTS (SELECT 1 FROM contract_servids WHERE officeid = :id) "
            "OR EXISTS (SELECT 1 FROM funding_charges WHERE officeid = :id) "
            "OR EXISTS (SELECT 1 FROM payroll_listid WHERE officeid = :id) "
            "OR EXISTS (SELECT 1 FROM zkteco_devices WHERE officeid = :id)"),
        {{QStringLiteral("id"), officeid}});
    // The query returns one boolean row; if no row comes back, the result is false.
    return q.next() && q.value(0).toBool();
}

OfficeLibrary::DeleteResult OfficeLibrary::deleteOffice(qint64 officeid)
{
    return m_con.transact([&] {
        // Checked again here: another workstation may have deployed someone to the office
        // since the list was shown.
        if (isReferenced(officeid))
            return DeleteResult::Referenced;
        // The delete runs only when the check inside this same transaction found no reference.
        m_con.exec(QStringLiteral("Delete from office where officeid = :value"),
                   {{QStringLiteral("value"), officeid}});
        return DeleteResult::Deleted;
    });
}
