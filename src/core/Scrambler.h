#pragma once

#include <QByteArray>

// The scrambling of the database settings kept in System_Control.ini.
//
// Each byte is XORed with the high byte of a 16-bit key; the key then advances from the
// scrambled byte: k = ((k + c) * kMultiplier + kAddend) mod 65536. Unscrambling and scrambling
// therefore advance the key from the same byte (the input of one, the output of the other).
// The constants are ours; talvoro-admin write-config is the one writer of these values.
namespace Scrambler {

inline constexpr quint16 kMultiplier = 52845;
inline constexpr quint16 kAddend = 22719;

QByteArray unscramble(const QByteArray &scrambled, int key);
QByteArray scramble(const QByteArray &plain, int key);

// True when the value can stand as the value of an INI line and be read back byte for byte:
// no NUL or line break, no "=", no leading "[", ";" or "#", no blank (space, tab, vertical
// tab, form feed) or quote at either end (INI readers trim those).
bool isIniSafe(const QByteArray &value);

} // namespace Scrambler
