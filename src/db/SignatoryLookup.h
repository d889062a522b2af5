#pragma once

#include "core/Signatory.h"

class TDataCon;

// The signatories library (table signatories) as the documents read it: one row per kind of
// signature ("Deployment - Prepared by", "Contract - Budget" ...), the name upper-cased as it is
// printed. Below the report engine and the subsystems so that every document reads it one way.
namespace SignatoryLookup {

// The signatory whose sig_type matches sigType (ilike, so letter case does not matter); an empty
// Signatory when the library has none.
Signatory byType(TDataCon &con, const QString &sigType);

} // namespace SignatoryLookup
