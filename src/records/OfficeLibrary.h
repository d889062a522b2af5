#pragma once

#include "core/OfficeName.h"

#include <QString>
#include <QStringList>
#include <optional>

class TDataCon;

// The office library: the offices of the city government with their heads.
//
// Offices are named by workers, deployment orders, contracts, funding charges, payrolls and
// time clocks; an office that any of them still names is never deleted.
class OfficeLibrary
{
public:
    // One row of `office`, as the office form shows it. Empty boxes are stored as empty text.
    struct Office
    {
        qint64 officeid = 0;
        QString officename;
        QString shortname;
        QString office_address;
        QString contact_no;
        QString head_fname;
        QString head_mname;
        QString head_lname;
        QString head_ext;
        QString head_postion;
        QString office_type;
        QString main_office;
        QString head_designation;
        QString office_code;
    };

    enum class DeleteResult { Deleted, Referenced };

    // Widest text each column of `office` takes; the form's boxes are bounded by these.
    // office_address, office_type, main_office, head_designation and office_code are unbounded
    // in the database: their bounds are what a printed document line holds.
    struct Widths
    {
        static constexpr int officename = 90;
        static constexpr int shortname = 30;
        static constexpr int office_address = 250;
        static constexpr int contact_no = 30;
        static constexpr int headName = 50;
        static constexpr int head_ext = 20;
        static constexpr int head_postion = 90;
        static constexpr int head_designation = 150;
        static constexpr int office_code = 30;
    };

    explicit OfficeLibrary(TDataCon &con) : m_con(con) {}

    // "Department", "Division", "Section", "Unit", in this order.
    static const QStringList &officeTypes();
    // Only a Department stands on its own; the other types belong to a department.
    static bool takesMainOffice(const QString &officeType);

    // Every office, sorted by name: what an office list offers (OfficePicker). Screens of
    // every subsystem choose offices from this one list, by key.
    OfficeNames officeNames();
    // Every office but officeid, sorted by name: the offices a worker of that office can
    // actually report to.
    OfficeNames officeNamesExcept(qint64 officeid);

    // The office for the edit form; none when it no longer exists.
    std::optional<Office> office(qint64 officeid);
    // Short names of every department, each once: the choices of "Main Office".
    QStringList departments();

    // A new office duplicates one with the same name and short name (letter case ignored).
    bool isDuplicateNew(const QString &officename, const QString &shortname);
    // An edited office duplicates another one (never itself) with the same name and code.
    bool isDuplicateEdit(const QString &officename, const QString &office_code, qint64 officeid);

    // Adds the office and returns its key.
    qint64 save(const Office &office);
    void update(const Office &office);

    // Whether any record still names the office.
    bool isReferenced(qint64 officeid);
    // Deletes the office unless something names it; the check and the delete run in one
    // transaction.
    DeleteResult deleteOffice(qint64 officeid);

private:
    TDataCon &m_con;
};
