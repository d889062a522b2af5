#pragma once

#include <QString>
#include <optional>

class TDataCon;

// The persons who recommend workers for hire (emp_recommendation). Workers name one by its key
// (jo_emplyee.emp_recomid); a person that any worker still names is never deleted.
class Recommenders
{
public:
    struct Person
    {
        QString emp_fname;
        QString emp_mname;
        QString emp_lname;
        QString emp_ext;
        QString emp_position;
    };

    enum class DeleteResult { Deleted, Referenced };

    // The columns are unbounded in the database; these are what the worker form and the
    // contract's recommending-approval block have room for (the same as a worker's names).
    struct Widths
    {
        static constexpr int name = 50;
        static constexpr int ext = 10;
        static constexpr int position = 90;
    };

    explicit Recommenders(TDataCon &con) : m_con(con) {}

    std::optional<Person> read(qint64 emp_recomid);

    // Whether another person already has these four name parts (letter case ignored). In
    // edit mode the person being edited is left out (excludeId).
    bool isDuplicate(const Person &person, std::optional<qint64> excludeId = std::nullopt);

    // Returns the new key.
    qint64 insert(const Person &person);
    void update(qint64 emp_recomid, const Person &person);

    bool isNamedByWorkers(qint64 emp_recomid);
    // Deletes the person unless a worker names it: checked in the same statement, so a worker
    // saved with this person at the same moment on another workstation is never left pointing
    // at nothing.
    DeleteResult remove(qint64 emp_recomid);

private:
    TDataCon &m_con;
};
