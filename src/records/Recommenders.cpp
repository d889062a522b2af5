/*
 * Reads, checks, adds, changes and deletes rows of emp_recommendation, each through m_con.exec
 * with named parameters. values() builds the five-name parameter map that insert and update share,
 * and update adds :id to it. isDuplicate compares only the four name parts with ilike and can
 * leave one key out. remove guards the delete with NOT EXISTS on jo_emplyee in the same statement,
 * and only when nothing was deleted does it ask isNamedByWorkers why.
 */
#include "records/Recommenders.h"

#include "db/DataCon.h"
#include "db/SqlText.h"

#include <QSqlQuery>

namespace {

// The keys match the placeholders of insert and update, so the two statements always bind the same
// five values.
QVariantMap values(const Recommenders::Person &p)
{
    return {{QStringLiteral("fname"), p.emp_fname},
            {QStringLiteral("mname"), p.emp_mname},
            {QStringLiteral("lname"), p.emp_lname},
            {QStringLiteral("ext"), p.emp_ext},
            {QStringLiteral("position"), p.emp_position}};
}

} // namespace

std::optional<Recommenders::Person> Recommenders::read(qint64 emp_recomid)
{
    QSqlQuery q = m_con.exec(QStringLiteral("Select emp_fname,emp_mname,emp_lname,emp_ext,"
                                            "emp_position from emp_recommendation where "
                                            "emp_recomid = :id"),
                             {{QStringLiteral("id"), emp_recomid}});
    // A key with no row gives nullopt, not a Person with empty names.
    if (!q.next())
        return std::nullopt;
    // The indexes follow the select list, from 0 for emp_fname to 4 for emp_position.
    return Person{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                  q.value(3).toString(), q.value(4).toString()};
}

bool Recommenders::isDuplicate(const Person &person, std::optional<qint64> excludeId)
{
    QString sql = QStringLiteral("Select emp_fname from emp_recommendation where emp_fname ilike "
                                 ":fname and emp_mname ilike :mname and emp_lname ilike :lname "
                                 "and emp_ext ilike :ext");
    // emp_position is not compared, so a person who differs only in position still counts as a
    // duplicate.
    QVariantMap v{{QStringLiteral("fname"), SqlText::likeLiteral(person.emp_fname)},
                  {QStringLiteral("mname"), SqlText::likeLiteral(person.emp_mname)},
                  {QStringLiteral("lname"), SqlText::likeLiteral(person.emp_lname)},
                  {QStringLiteral("ext"), SqlText::likeLiteral(person.emp_ext)}};
    // With excludeId 7, the row with key 7 is never matched, so saving an edited person with
    // unchanged names does not find itself.
    if (excludeId) {
        sql += QStringLiteral(" and emp_recomid <> :id");
        v.insert(QStringLiteral("id"), *excludeId);
    }
    // A single matching row is enough to make next() true.
    return m_con.exec(sql, v).next();
}

qint64 Recommenders::insert(const Person &person)
{
    QSqlQuery q = m_con.exec(QStringLiteral("Insert into emp_recommendation(emp_fname,emp_mname,"
                                            "emp_lname,emp_ext,emp_position) values(:fname,"
                                            ":mname,:lname,:ext,:position) RETURNING "
                                            "emp_recomid"),
                             values(person));
    // 0 stands for no key when the insert returned no row.
    return q.next() ? q.value(0).toLongLong() : 0;
}

void Recommenders::update(qint64 emp_recomid, const Person &person)
{
    QVariantMap v = values(person);
    v.insert(QStringLiteral("id"), emp_recomid);
    m_con.exec(QStringLiteral("Update emp_recommendation set emp_fname = :fname,emp_mname = "
                              ":mname,emp_lname = :lname,emp_ext = :ext,emp_position = :position "
                              "where emp_recomid = :id"),
               v);
}

bool Recommenders::isNamedByWorkers(qint64 emp_recomid)
{
    // LIMIT 1 is enough because only whether a row exists is read.
    return m_con
        .exec(QStringLiteral("SELECT 1 FROM jo_emplyee WHERE emp_recomid = :value LIMIT 1"),
              {{QStringLiteral("value"), emp_recomid}})
        .next();
}

Recommenders::DeleteResult Recommenders::remove(qint64 emp_recomid)
{
    QSqlQuery q = m_con.exec(QStringLiteral("DELETE FROM emp_recommendation where emp_recomid = "
                                            ":value AND NOT EXISTS (SELECT 1 FROM jo_emplyee "
                                            "WHERE jo_emplyee.emp_recomid = :value)"),
                             {{QStringLiteral("value"), emp_recomid}});
    // A deleted row proves that no worker named the person when the statement ran.
    if (q.numRowsAffected() > 0)
        return DeleteResult::Deleted;
    // Nothing deleted means a worker names the person, or the row was already gone. For example,
    // when a second workstation deletes the same person, it gets Deleted because the person no
    // longer exists.
    return isNamedByWorkers(emp_recomid) ? DeleteResult::Referenced : DeleteResult::Deleted;
}
