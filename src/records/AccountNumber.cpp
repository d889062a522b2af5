/*
 * Converts a typed account number into its stored order.
 */
#include "records/AccountNumber.h"

namespace AccountNumber {

QString stored(const QString &typed)
{
    if (typed.size() != kDigits || !typed.startsWith(QLatin1Char('9')))
        return typed;
    // Example: 9123456780 becomes 345678 + 912 + 0, giving 3456789120.
    return typed.mid(3, 6) + typed.left(3) + typed.right(1);
}

} // namespace AccountNumber
