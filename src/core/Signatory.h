#pragma once

#include <QString>

// A name in a signature block of a printed document: from the signatories library, an office's
// head or a contract's recommender. Plain data, read by the services and printed by the
// documents' shared signature block.
struct Signatory
{
    QString fullname;
    QString positions;
    QString designations;
};
