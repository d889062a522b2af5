#pragma once

#include "core/Signatory.h"
#include "report/Band.h"

#include <QDate>
#include <QImage>
#include <QString>

// What the city's printed documents share: the issuing government's names, the seal, the
// department's letterhead, the heading lines of the smaller documents, the signature block and
// dates written out in English. One place, so that a new document looks like the others and a
// change of name reaches every page.
namespace report::parts {

inline constexpr char kRepublic[] = "Republic of the Philippines";
inline constexpr char kProvince[] = "Province of Vandelor";
inline constexpr char kCity[] = "CITY OF BRELOS";
inline constexpr char kDepartment[] = "HUMAN RESOURCE MANAGEMENT AND DEVELOPMENT DEPARTMENT";

// A date in English whatever the workstation's language ("MMMM d, yyyy" -> "March 7, 2025").
QString englishDate(const QDate &date, const QString &pattern);

// The city's seal (480 x 480 pixels, transparent around the rings), drawn once per run.
QImage cityLogo();

// The department's letterhead across the top of a band: the seal at the left, the republic,
// province, city and department centred, and a rule under them. Takes the band's first 72 points.
void letterhead(Band &band, qreal width);

// The plain heading of the lists and forms: the republic, optionally the province, and the city
// in bold, centred from the top of the band. Line heights and font sizes vary by document (0 =
// the report's font); returns where the next line starts.
struct HeadingStyle
{
    qreal lineHeight = 12;
    qreal cityHeight = 13;
    qreal size = 0;
    qreal citySize = 0;
    bool withProvince = false;
};
qreal governmentHeading(Band &band, qreal width, const HeadingStyle &style);

// A signature block: the caption ("Prepared by:") at top, then indented the name in bold, the
// position and, when asked for, the designation, one line each below a gap left for the pen.
struct SignatureStyle
{
    qreal nameOffset = 34; // from the caption's top to the name's
    qreal indent = 24;
    qreal lineHeight = 14;
    bool designation = true;
};
void signatureBlock(Band &band, qreal x, qreal y, qreal width, const QString &caption,
                    const Signatory &who, const SignatureStyle &style = {});

} // namespace report::parts
