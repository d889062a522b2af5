/*
 * Keeps the funding_charges table: it lists the office_charge branches, loads one charge with its
 * office and branch names, checks descriptions for duplicates, and inserts, updates and deletes
 * charges. The optional office key and branch code travel as QVariant, where an invalid or null
 * variant becomes a typed SQL NULL through nullable(). charge_code goes through text(), so it is
 * never stored as NULL. deleteCharge calls isReferenced inside its own transaction, so the check
 * and the delete happen together.
 */
#include "deployment/FundingLibrary.h"

#include "db/DataCon.h"
#include "db/SqlText.h"

#include <QSqlQuery>

namespace {

QStringList firstColumn(QSqlQuery q)
{
    QStringList values;
    while (q.next())
        values.append(q.value(0).toString());
    return values;
}

// An empty box is stored as empty text, never NULL.
QString text(const QString &s)
{
    // A default-constructed QString is null. Only that case is replaced; an empty, non-null string
    // already passes through unchanged.
    return s.isNull() ? QStringLiteral("") : s;
}

// An invalid or null QVariant is bound as SQL NULL of the column's type.
QVariant nullable(const QVariant &value, QMetaType type)
{
    // QVariant(type) makes a null value that carries the column's type, so the driver binds a NULL
    // of that type.
    return value.isNull() ? QVariant(type) : value;
}

} // namespace

QStringList FundingLibrary::branches()
{
    // No ORDER BY, so the branches come back in the order the database returns them.
    return firstColumn(m_con.exec(QStringLiteral("Select type_of from office_charge")));
}

// The RIGHT JOIN keeps a charge that has no office, and the LEFT JOIN keeps one with no branch. In
// those cases officename or type_of reads as empty text.
std::optional<FundingLibrary::Charge> FundingLibrary::charge(qint64 fundingid)
{
    // funding_charges.office_of comes along so that an update sends the code of the branch
    // shown, even when the user never touches the branch list.
    QSqlQuery q = m_con.exec(
        QStringLiteral("Select description,funding_charges.officeid,officename,charge_code,"
                       "type_of,funding_charges.office_of from office RIGHT JOIN "
                       "funding_charges ON office.officeid = funding_charges.officeid LEFT JOIN "
                       "office_charge ON funding_charges.office_of = office_charge.office_of "
                       "where fundingid = :fundingid"),
        {{QStringLiteral("fundingid"), fundingid}});
    if (!q.next())
        return std::nullopt;
    Charge c;
    c.fundingid = fundingid;
    c.description = q.value(0).toString();
    // A NULL office stays an invalid QVariant. Passed back to update, it goes through nullable()
    // and is stored as NULL again.
    c.officeid = q.value(1).isNull() ? QVariant() : QVariant(q.value(1).toLongLong());
    c.officename = q.value(2).toString();
    c.charge_code = q.value(3).toString();
    c.type_of = q.value(4).toString();
    c.office_of = q.value(5).isNull() ? QVariant() : QVariant(q.value(5).toInt());
    return c;
}

QVariant FundingLibrary::branchCode(const QString &type_of)
{
    QSqlQuery q = m_con.exec(QStringLiteral("Select office_of from office_charge where type_of "
                                            "ilike :type_of"),
                             {{QStringLiteral("type_of"), SqlText::likeLiteral(type_of)}});
    // No matching branch, or a NULL code, gives an invalid QVariant. When several branches match,
    // the first row read is used.
    return q.next() && !q.value(0).isNull() ? QVariant(q.value(0).toInt()) : QVariant();
}

bool FundingLibrary::isDuplicate(const QString &description, std::optional<qint64> except)
{
    QVariantMap values{{QStringLiteral("description"), SqlText::likeLiteral(description)}};
    QString sql = QStringLiteral("SELECT description FROM funding_charges WHERE description "
                                 "ILIKE :description");
    // except leaves out the charge being edited, so saving it under its own description is not a
    // duplicate. Example: editing charge 7 with description X counts only another charge named X,
    // in any letter case.
    if (except) {
        sql += QStringLiteral(" and fundingid <> :fundingid");
        values.insert(QStringLiteral("fundingid"), *except);
    }
    return m_con.exec(sql, values).next();
}

qint64 FundingLibrary::save(const QString &description, const QVariant &officeid,
                            const QString &charge_code, const QVariant &office_of)
{
    QSqlQuery q = m_con.exec(
        QStringLiteral("Insert into funding_charges(description,officeid,charge_code,office_of) "
                       "values(:description,:officeid,:charge_code,:office_of) RETURNING "
                       "fundingid"),
        {{QStringLiteral("description"), description},
         {QStringLiteral("officeid"), nullable(officeid, QMetaType::fromType<qlonglong>())},
         {QStringLiteral("charge_code"), text(charge_code)},
         {QStringLiteral("office_of"), nullable(office_of, QMetaType::fromType<int>())}});
    // RETURNING hands back the new key, and next() moves onto that single row before it is read.
    q.next();
    return q.value(0).toLongLong();
}

void FundingLibrary::update(qint64 fundingid, const QString &description, const QVariant &officeid,
                            const QString &charge_code, const QVariant &office_of)
{
    m_con.exec(QStringLiteral("Update funding_charges set description = :description, officeid "
                              "= :officeid, charge_code = :charge_code, office_of = :office_of "
                              "where fundingid = :fundingid"),
               {{QStringLiteral("description"), description},
                {QStringLiteral("officeid"), nullable(officeid, QMetaType::fromType<qlonglong>())},
                {QStringLiteral("charge_code"), text(charge_code)},
                {QStringLiteral("office_of"), nullable(office_of, QMetaType::fromType<int>())},
                {QStringLiteral("fundingid"), fundingid}});
}

// The three EXISTS tests are joined with OR, so the query returns a single boolean row.
bool FundingLibrary::isReferenced(qint64 fundingid)
{
    // Contracts, and also the deployment lines and payrolls charged to it: each keeps the key
    // and would point at nothing.
    QSqlQuery q = m_con.exec(
        QStringLiteral(
            "SELECT EXISTS (SELECT funding_charges.fundingid FROM contract_services INNER JOIN "
            "funding_charges ON contract_services.fundingid = funding_charges.fundingid WHERE "
            "funding_charges.fundingid = :id) "
            "OR EXISTS (SELECT 1 FROM deployment_orders WHERE fundingid = :id) "
            "OR EXISTS (SELECT 1 FROM payroll_listid WHERE fundingid = :id)"),
        {{QStringLiteral("id"), fundingid}});
    return q.next() && q.value(0).toBool();
}

FundingLibrary::DeleteResult FundingLibrary::deleteCharge(qint64 fundingid)
{
    // Returning Referenced ends the transaction with nothing deleted.
    return m_con.transact([&] {
        // Checked again here: another workstation may have charged a line to it since.
        if (isReferenced(fundingid))
            return DeleteResult::Referenced;
        m_con.exec(QStringLiteral("Delete from funding_charges where fundingid = :fundingid"),
                   {{QStringLiteral("fundingid"), fundingid}});
        return DeleteResult::Deleted;
    });
}
