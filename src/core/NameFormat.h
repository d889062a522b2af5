#pragma once

#include <QString>

// How a person's name is shown. Lists build the same forms in SQL; these are for names put
// together outside SQL (documents, captions, messages), so that both agree to the character.
struct PersonName
{
    QString first;
    QString middle;
    QString last;
    QString extension;
};

namespace NameFormat {

// "DELA CRUZ, JUAN P. JR.": last name, ", ", first name, " ", the middle initial with ". " when
// there is a middle name, then the extension. Most worker lists and documents.
QString lastNameFirst(const PersonName &name);

// "JUAN P. DELA CRUZ JR.": the Employee's Profile home list and the daily time record.
QString firstNameFirst(const PersonName &name);

// "DELA CRUZ, JUAN JR P. ": trimmed last and first name, the extension without periods, then
// the middle initial. Payroll and bank lists.
QString payrollForm(const PersonName &name);

// The payroll form of a batch's first worker followed by " ET AL.". Payroll summaries.
QString groupForm(const PersonName &firstWorker);

// The middle initial followed by ". ", or nothing when there is no middle name.
QString middleInitial(const QString &middle);

} // namespace NameFormat
