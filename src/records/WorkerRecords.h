#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class TDataCon;

// The personal records of the job order workers (jo_emplyee).
//
// A worker's ID number, time-clock number (unless 0) and full name (first, middle, last name
// and extension, letter case ignored) are each unique. The form shows a taken value while it is
// typed; save() and update() check again under a lock, because another workstation may have
// taken the value since. A worker named on a deployment order is never deleted.
class WorkerRecords
{
public:
    // One row of jo_emplyee as the worker form shows it. A null date is stored as NULL.
    struct Worker
    {
        QString jo_employee_id;
        qint64 jo_employee_bio = 0;
        qint64 officeid = 0; // 0: not assigned to an office yet
        QString employee_fname;
        QString employee_mname;
        QString employee_lname;
        QString employee_ext;
        QString civil_status;
        QString gender;
        QDate birthdate;
        QString bithplace;
        QString contact_no;
        QString educ_attainment;
        QString citizenshp;
        QString address;
        QString zip_code;
        QString religion;
        QString tin_no;
        QString ctc_no;
        QString ctc_place;
        QDate ctc_date;
        qint64 emp_recomid = 0; // 0: no recommending person
        QString emp_course;
        QString emp_specskills;
        QString emp_skills;
        QByteArray emp_image; // JPEG; empty: no photo
        QString account_number;
        QString card_number;
        QDate card_expire;
        QString sss_num;
    };

    // Widest text each column takes; the form's boxes are bounded by these. The columns of
    // type text are unbounded in the database: their bounds are what the form's boxes and the
    // printed documents hold.
    struct Widths
    {
        static constexpr int jo_employee_id = 50;
        static constexpr int jo_employee_bio = 18; // digits of a bigint that always fit
        static constexpr int name = 50;            // first, middle and last name
        static constexpr int employee_ext = 10;
        static constexpr int officename = 90;
        static constexpr int bithplace = 100;
        static constexpr int contact_no = 50;
        static constexpr int citizenshp = 50;
        static constexpr int address = 250;
        static constexpr int zip_code = 10;
        static constexpr int religion = 50;
        static constexpr int tin_no = 30;
        static constexpr int ctc_no = 30;
        static constexpr int ctc_place = 100;
        static constexpr int skills = 150; // course, special and other skills
        static constexpr int account_number = 10;
        static constexpr int card_number = 30;
        static constexpr int sss_num = 30;
        static constexpr int recommenderSearch = 150;
    };

    // Which of the unique values of a worker another worker already has.
    struct Duplicates
    {
        bool idNumber = false;
        bool bioNumber = false;
        bool name = false;
        bool any() const { return idNumber || bioNumber || name; }
    };

    struct SaveResult
    {
        Duplicates duplicates; // something taken: nothing was written
        qint64 jo_employeeid = 0;
        bool saved() const { return !duplicates.any(); }
    };

    enum class DeleteResult { Deleted, Deployed };

    explicit WorkerRecords(TDataCon &con) : m_con(con) {}

    QString officeName(qint64 officeid);
    // The recommending person's name as the form shows it; empty when there is none.
    QString recommenderName(qint64 emp_recomid);

    // The worker with every column of the form, photo included; none when no such worker.
    std::optional<Worker> worker(qint64 jo_employeeid);
    // The worker with the names the form shows for his office and recommending person.
    struct NamedWorker
    {
        Worker worker;
        QString officeName;
        QString recommenderName;
    };
    std::optional<NamedWorker> workerWithNames(qint64 jo_employeeid);

    // The live checks of the form. self is the worker being edited, who never counts against
    // himself; none for a new worker. Values are compared trimmed, as they are stored.
    bool idNumberTaken(const QString &jo_employee_id, std::optional<qint64> self);
    // 0 is "no time-clock number" and may repeat.
    bool bioNumberTaken(qint64 jo_employee_bio, std::optional<qint64> self);
    bool nameTaken(const QString &fname, const QString &mname, const QString &lname,
                   const QString &ext, std::optional<qint64> self);
    Duplicates duplicates(const Worker &worker, std::optional<qint64> self);

    // Whether the form may save: ID number, first and last name filled in.
    static bool hasRequired(const Worker &worker);

    // Adds the worker with his photo in one statement and returns the new key; writes nothing
    // when a unique value is taken. The ID number and the names are stored trimmed; the account
    // number is reordered (AccountNumber). Throws InputError (nothing written) for a missing
    // ID number or name, or a text longer than its width.
    SaveResult save(const Worker &worker);
    // Writes the worker's columns and, when newPhoto is given, his photo, in one transaction.
    // worker.emp_image is not written. An account number left as it is stored is not reordered
    // a second time. Writes nothing when a unique value is taken. Throws InputError as save().
    Duplicates update(qint64 jo_employeeid, const Worker &worker,
                      const std::optional<QByteArray> &newPhoto = std::nullopt);

    // Whether any deployment order names the worker.
    bool isDeployed(qint64 jo_employeeid);
    // Deletes the worker unless a deployment order names him; the check and the delete run in
    // one transaction.
    DeleteResult deleteWorker(qint64 jo_employeeid);

private:
    Duplicates lockedDuplicates(const Worker &worker, std::optional<qint64> self);

    TDataCon &m_con;
};
