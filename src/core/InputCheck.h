#pragma once

#include <QString>
#include <stdexcept>

// Input a service refuses before it writes anything, with a message a clerk can act on. The
// screens and talvoro-admin show the same message.
class InputError : public std::invalid_argument
{
public:
    explicit InputError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

namespace InputCheck {

// Characters as the database counts them: code points, not UTF-16 units.
int length(const QString &text);

// Throws InputError when text (trimmed) is empty and required, longer than maxLength
// characters, or holds a control character (a line break only where lineBreaks allows it).
void text(const QString &label, const QString &text, int maxLength, bool required = false,
          bool lineBreaks = false);

} // namespace InputCheck
