#include "core/Scrambler.h"

#include "QtPrinters.h"
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

struct Vector
{
    const char *name;
    QByteArray input;
    int key;
    QByteArray unscrambled; // hex
};

// Reference values worked out independently of this code. Changing the constants of the key
// schedule would make every installed settings file unreadable; these catch that.
const Vector kVectors[] = {
    {"empty input gives empty output", "", 1234, ""},
    {"ascii", "abc", 1234, "65fbca"},
    {"zero bytes pick up the key's high byte", QByteArray("\0\0\0", 3), 0x1234, "12f093"},
    {"bytes above 127", "\xff\x80\x7f", 65535, "00a841"},
    {"key is taken modulo 65536", "abc", 1234 + 65536, "65fbca"},
    {"negative keys wrap to 16 bits", "abc", 1234 - 65536, "65fbca"},
};

TEST(Scrambler, UnscramblesReferenceVectors)
{
    for (const Vector &v : kVectors) {
        SCOPED_TRACE(v.name);
        const QByteArray out = Scrambler::unscramble(v.input, v.key);
        EXPECT_EQ(out.size(), v.input.size());
        EXPECT_EQ(out.toHex(), v.unscrambled);
    }
}

TEST(Scrambler, KeyAdvancesFromTheScrambledInputByte)
{
    // Changing the last input byte changes only the last output byte; changing an earlier one
    // changes everything after it, because the key evolves from each input byte.
    EXPECT_EQ(Scrambler::unscramble("abd", 1234).toHex(), "65fbcd");
    const QByteArray a = Scrambler::unscramble("xbc", 1234);
    const QByteArray b = Scrambler::unscramble("ybc", 1234);
    EXPECT_NE(a.at(0), b.at(0));
    EXPECT_NE(a.mid(1), b.mid(1));
}

TEST(Scrambler, ScrambleIsTheInverseForEveryByteAndKey)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    QRandomGenerator random(7);
    for (int round = 0; round < 500; ++round) {
        const int key = int(random.bounded(0u, 65536u));
        const QByteArray scrambled = Scrambler::scramble(all, key);
        ASSERT_EQ(scrambled.size(), all.size());
        ASSERT_EQ(Scrambler::unscramble(scrambled, key), all) << "key " << key;
    }
    EXPECT_EQ(Scrambler::scramble("Pässwörd", 4242).toHex(), "40bdd0876287adaa67bb");
}

TEST(Scrambler, IniSafety)
{
    struct Case
    {
        QByteArray value;
        bool safe;
    };
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"\xe9\x80\xff", true},
        {"in[side;ok", true},
        {QByteArray("a\0b", 3), false},
        {"a\nb", false},
        {"a\rb", false},
        {"a=b", false},
        {"[start", false},
        {";start", false},
        {" lead", false},
        {"trail ", false},
        {"\"quoted", false},
        {"tab\t", false},
        {"\vvt", false},
        {"ff\f", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Scrambler::isIniSafe(c.value), c.safe) << c.value.toHex().constData();
}

} // namespace
