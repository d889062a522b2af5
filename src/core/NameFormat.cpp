/*
 * Builds upper-case display forms of a PersonName by joining its parts, each with the shared
 * middleInitial. groupForm reuses payrollForm, so a batch caption always matches its first
 * worker's payroll name.
 */
#include "core/NameFormat.h"

namespace NameFormat {

QString middleInitial(const QString &middle)
{
    return middle.isEmpty() ? QString() : middle.left(1) + QStringLiteral(". ");
}

QString lastNameFirst(const PersonName &n)
{
    // The parts go in untrimmed. With no middle name and no extension, first "Juan" and last
    // "Cruz" give "CRUZ, JUAN " with a trailing space.
    return (n.last + QStringLiteral(", ") + n.first + QLatin1Char(' ') + middleInitial(n.middle) +
            n.extension)
        .toUpper();
}

QString firstNameFirst(const PersonName &n)
{
    return (n.first + QLatin1Char(' ') + middleInitial(n.middle) + n.last + QLatin1Char(' ') +
            n.extension)
        .toUpper();
}

QString payrollForm(const PersonName &n)
{
    QString extension;
    if (!n.extension.isEmpty())
        extension = QString(n.extension).remove(QLatin1Char('.')).trimmed() + QLatin1Char(' ');
    return (n.last.trimmed() + QStringLiteral(", ") + n.first.trimmed() + QLatin1Char(' ') +
            extension + middleInitial(n.middle.trimmed()))
        .toUpper();
}

QString groupForm(const PersonName &firstWorker)
{
    return payrollForm(firstWorker) + QStringLiteral(" ET AL.");
}

} // namespace NameFormat
