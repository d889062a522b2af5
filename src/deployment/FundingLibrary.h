#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class TDataCon;

// The funding library: the sources of funds (budget items of an office) that deployments,
// contracts and payrolls are charged to.
//
// A charge that a deployment line, a contract or a payroll still names is never deleted.
class FundingLibrary
{
public:
    // One charge as the funding form shows it. officeid and office_of are NULL when the charge
    // has no office or no branch.
    struct Charge
    {
        qint64 fundingid = 0;
        QString description;
        QVariant officeid;
        QString officename;
        QString charge_code;
        QVariant office_of;
        QString type_of;
    };

    enum class DeleteResult { Deleted, Referenced };

    // Widest text of the columns the form fills.
    struct Widths
    {
        static constexpr int description = 150;
        static constexpr int charge_code = 50;
        static constexpr int officename = 90;
    };

    explicit FundingLibrary(TDataCon &con) : m_con(con) {}

    // Every signing office (`office_charge.type_of`): the choices of "Branch".
    QStringList branches();

    // The charge for the edit form; none when it no longer exists.
    std::optional<Charge> charge(qint64 fundingid);
    // Code of the signing office with this label; NULL when there is none.
    QVariant branchCode(const QString &type_of);

    // Whether another charge has this description (letter case ignored). except names the
    // charge being edited, which never duplicates itself.
    bool isDuplicate(const QString &description, std::optional<qint64> except = std::nullopt);

    // Adds a charge and returns its key.
    qint64 save(const QString &description, const QVariant &officeid, const QString &charge_code,
                const QVariant &office_of);
    void update(qint64 fundingid, const QString &description, const QVariant &officeid,
                const QString &charge_code, const QVariant &office_of);

    // Whether a deployment line, a contract or a payroll names the charge.
    bool isReferenced(qint64 fundingid);
    // Deletes the charge unless something names it; the check and the delete run in one
    // transaction.
    DeleteResult deleteCharge(qint64 fundingid);

private:
    TDataCon &m_con;
};
