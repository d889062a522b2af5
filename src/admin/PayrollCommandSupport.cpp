/*
 * Reads the payroll commands' words. key accepts only a positive integer as a database key. The
 * two takers remove what they find from args, so the positional words left over can be counted.
 */
#include "admin/PayrollCommandSupport.h"

namespace PayrollCommandSupport {

qint64 key(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value <= 0)
        throw UsageError{};
    return value;
}

QString takeOption(QStringList &args, const QString &name)
{
    const int at = args.indexOf(name);
    if (at < 0)
        return QString();
    if (at + 1 >= args.size())
        throw UsageError{};
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

bool takeFlag(QStringList &args, const QString &name)
{
    return args.removeAll(name) > 0;
}

} // namespace PayrollCommandSupport
