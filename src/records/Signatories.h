#pragma once

#include <QString>
#include <optional>

class TDataCon;

// The names printed in the signature blocks of the documents (table signatories). The rows
// come with the installation and are found by their type or key; only the name, position and
// designation of a row are ever changed.
class Signatories
{
public:
    struct Signatory
    {
        qint64 signatoriesid = 0;
        QString sig_type;
        QString fullname;
        QString positions;
        QString designations;
    };

    // The columns are unbounded in the database; these are what a signature line of the
    // printed documents holds.
    struct Widths
    {
        static constexpr int fullname = 90;
        static constexpr int positions = 90;
        static constexpr int designations = 150;
    };

    explicit Signatories(TDataCon &con) : m_con(con) {}

    std::optional<Signatory> read(qint64 signatoriesid);
    // Returns whether the row exists (and was changed).
    bool change(qint64 signatoriesid, const QString &fullname, const QString &positions,
                const QString &designations);

private:
    TDataCon &m_con;
};
