#pragma once

#include <QString>

namespace SqlText {

// Text as an ILIKE pattern that matches only itself (letter case aside): "%", "_" and "\" in
// a typed name or number are letters, not wildcards. Bind the result with ESCAPE '\' (the
// default escape character of PostgreSQL). A null text gives the empty pattern.
QString likeLiteral(const QString &text);

} // namespace SqlText
