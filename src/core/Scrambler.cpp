/*
 * Implements a byte-wise XOR scrambling of settings values in which the 16-bit key changes after
 * every byte, driven by the scrambled byte. scramble and unscramble mirror each other and give
 * back the original only when both start from the same key. isIniSafe tells whether a scrambled
 * value can be written as an INI value and read back unchanged.
 */
#include "core/Scrambler.h"

namespace Scrambler {
namespace {

quint16 nextKey(quint16 key, quint8 scrambledByte)
{
    // The arithmetic runs in 32 bits and the cast keeps it mod 65536. (65535 + 255) * kMultiplier
    // + kAddend stays below 2^32, so the intermediate never wraps.
    return quint16((quint32(key) + scrambledByte) * kMultiplier + kAddend);
}

} // namespace

QByteArray unscramble(const QByteArray &scrambled, int key)
{
    auto k = quint16(key);
    QByteArray out(scrambled.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < scrambled.size(); ++i) {
        const auto b = quint8(scrambled.at(i));
        out[i] = char(b ^ quint8(k >> 8));
        // The key advances from b, the scrambled input byte. scramble advances from its output
        // byte c, so both sides follow the same key sequence.
        k = nextKey(k, b);
    }
    return out;
}

QByteArray scramble(const QByteArray &plain, int key)
{
    auto k = quint16(key);
    QByteArray out(plain.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const auto c = quint8(quint8(plain.at(i)) ^ quint8(k >> 8));
        out[i] = char(c);
        k = nextKey(k, c);
    }
    return out;
}

bool isIniSafe(const QByteArray &value)
{
    for (const char c : value) {
        if (c == '\0' || c == '\n' || c == '\r' || c == '=')
            return false;
    }
    // An empty value passes: it holds none of the refused bytes and has no edge to trim.
    if (value.isEmpty())
        return true;
    auto isEdge = [](char c) {
        return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '"' || c == '\'';
    };
    if (value.front() == '[' || value.front() == ';' || value.front() == '#')
        return false;
    return !isEdge(value.front()) && !isEdge(value.back());
}

} // namespace Scrambler
