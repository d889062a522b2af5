#include "ui/DateBox.h"

#include "QtPrinters.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

bool isRed(const QLineEdit *edit)
{
    return !edit->styleSheet().isEmpty();
}

// What is typed is a real date, nothing, or invalid: never an impossible date taken as some
// other day.
TEST(DateBox, TypedTextIsARealDateNothingOrInvalid)
{
    struct Case
    {
        const char *typed;
        bool valid;
        QDate date;
    };
    const Case cases[] = {
        {"02292024", true, QDate(2024, 2, 29)},
        {"02302024", false, {}}, // no 30 February
        {"02292023", false, {}}, // not a leap year
        {"13012020", false, {}},
        {"00102020", false, {}}, // no month 13 or 0
        {"0101", false, {}},     // half a date
        {"", true, {}},          // empty: no date
    };
    DateBox box;
    for (const Case &c : cases) {
        box.clear();
        box.edit()->home(false);
        QTest::keyClicks(box.edit(), QString::fromLatin1(c.typed));
        EXPECT_EQ(box.isValid(), c.valid) << c.typed;
        EXPECT_EQ(box.value(), c.date) << c.typed;
        EXPECT_EQ(isRed(box.edit()), !c.valid) << c.typed;
        EXPECT_EQ(box.isEmpty(), !*c.typed) << c.typed;
    }
}

TEST(DateBox, EmptyBoxShowsTheEmptyMaskAndHoldsNoDate)
{
    DateBox box;
    EXPECT_EQ(box.edit()->displayText(), QLatin1String(DateBox::kEmptyText));
    EXPECT_TRUE(box.isEmpty());
    EXPECT_FALSE(box.value().isValid());
    box.setValue(QDate(2026, 3, 9));
    EXPECT_EQ(box.edit()->displayText(), QStringLiteral("03/09/2026"));
    EXPECT_EQ(box.value(), QDate(2026, 3, 9));
    box.setValue(QDate());
    EXPECT_EQ(box.edit()->displayText(), QLatin1String(DateBox::kEmptyText));
    EXPECT_TRUE(box.isEmpty());
    EXPECT_TRUE(box.isValid());
}

// Screens react to changed() by querying: keys inside a half-typed date must not announce
// anything, the date completed or emptied must, once.
TEST(DateBox, ChangedIsAnnouncedOncePerNewDateOrValidity)
{
    DateBox box;
    QSignalSpy changed(&box, &DateBox::changed);
    box.edit()->home(false);
    QTest::keyClicks(box.edit(), QStringLiteral("0"));
    EXPECT_EQ(changed.count(), 1) << "empty to invalid";
    QTest::keyClicks(box.edit(), QStringLiteral("315202"));
    EXPECT_EQ(changed.count(), 1) << "still half typed";
    QTest::keyClicks(box.edit(), QStringLiteral("6"));
    EXPECT_EQ(changed.count(), 2) << "a real date";
    box.setValue(QDate(2026, 3, 15));
    EXPECT_EQ(changed.count(), 2) << "the same date again";
    box.clear();
    EXPECT_EQ(changed.count(), 3) << "emptied";
}

TEST(DateBox, ReadOnlyBoxKeepsItsDate)
{
    DateBox box;
    box.setValue(QDate(2026, 1, 5));
    box.setReadOnly(true);
    EXPECT_TRUE(box.isReadOnly());
    box.edit()->home(false);
    QTest::keyClicks(box.edit(), QStringLiteral("12"));
    EXPECT_EQ(box.value(), QDate(2026, 1, 5));
}

} // namespace
