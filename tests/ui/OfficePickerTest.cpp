#include "ui/OfficePicker.h"

#include "QtPrinters.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Offices whose names differ only in letter case, or hold LIKE wildcards, are told apart by
// their keys: the office picked is the office whose key comes back.
TEST(OfficePicker, EachPickedNameGivesItsOwnOffice)
{
    const OfficeNames offices{{11, QStringLiteral("City Health Office")},
                              {12, QStringLiteral("CITY HEALTH OFFICE")},
                              {13, QStringLiteral("100% Fund Office")},
                              {14, QStringLiteral("100_ Fund Office")}};
    OfficePicker picker;
    picker.setOffices(offices);
    QSignalSpy chosen(&picker, &OfficePicker::officeChosen);
    EXPECT_EQ(picker.officeid(), 0) << "nothing chosen at first";
    for (int i = 0; i < offices.size(); ++i) {
        picker.setCurrentIndex(i);
        EXPECT_EQ(picker.currentText(), offices[i].officename);
        EXPECT_EQ(picker.officeid(), offices[i].officeid) << offices[i].officename.toStdString();
        EXPECT_EQ(chosen.takeLast().at(0).toLongLong(), offices[i].officeid);
    }
}

TEST(OfficePicker, ChoiceSurvivesARefillOnlyWhileStillOffered)
{
    OfficePicker picker;
    picker.setOffices({{1, QStringLiteral("Budget")}, {2, QStringLiteral("Health")}});
    EXPECT_TRUE(picker.choose(2));
    QSignalSpy chosen(&picker, &OfficePicker::officeChosen);
    picker.setOffices({{2, QStringLiteral("Health")}, {3, QStringLiteral("Assessor")}});
    EXPECT_EQ(picker.officeid(), 2);
    EXPECT_EQ(chosen.count(), 0) << "the same office is no new choice";
    picker.setOffices({{1, QStringLiteral("Budget")}, {3, QStringLiteral("Assessor")}});
    EXPECT_EQ(picker.officeid(), 0);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.first().at(0).toLongLong(), 0) << "the lost choice is announced";
    EXPECT_FALSE(picker.choose(2)) << "an office not offered cannot be chosen";
    EXPECT_EQ(picker.officeid(), 0);
}

// Where a name may be typed, it names the office spelled exactly so, else the only office of
// that name in any letter case; wildcards are letters.
TEST(OfficePicker, TypedNameNamesOnlyThatOffice)
{
    OfficePicker picker;
    picker.setEditable(true);
    picker.setOffices({{11, QStringLiteral("City Health Office")},
                       {12, QStringLiteral("CITY HEALTH OFFICE")},
                       {13, QStringLiteral("City Budget Office")},
                       {14, QStringLiteral("100% Fund Office")}});
    const std::pair<const char *, qint64> cases[] = {
        {"City Health Office", 11},
        {"CITY HEALTH OFFICE", 12},
        {"city health office", 0}, // two offices answer to it in other cases: neither
        {"city budget office", 13},
        {"100% Fund Office", 14},
        {"City%", 0},
        {"", 0},
    };
    for (const auto &[typed, officeid] : cases) {
        picker.setEditText(QString::fromLatin1(typed));
        EXPECT_EQ(picker.officeid(), officeid) << typed;
    }
}

} // namespace
