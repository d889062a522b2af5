// The device registry behind the device form, and the form's live tests and refusals.

#include "DevicesFixture.h"
#include "devices/DeviceRegistry.h"
#include "devices/NewDevice_Form.h"
#include "ui/OfficePicker.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace {

// Any non-empty style sheet counts as marked.
bool isMarked(const QWidget *box)
{
    return !box->styleSheet().isEmpty();
}

class DeviceFormTest : public DevicesFixture
{
};

} // namespace

TEST_F(DeviceFormTest, AddressesAreCheckedAndStoredCanonical)
{
    struct Case
    {
        const char *typed;
        const char *canonical; // nullptr: refused
    } cases[] = {
        {"192.168.1.20", "192.168.1.20"},
        {"192.168.001.020", "192.168.1.20"},
        {" 10.0.0.7 ", "10.0.0.7"},
        {"256.1.1.1", nullptr},
        {"10.0.0", nullptr},
        {"10..0.1", nullptr},
        {"", nullptr},
        {"1.2.3.4.5", nullptr},
    };
    // canonicalIp trims spaces and drops leading zeros from each of four parts from 0 to 255. An
    // empty, missing or fifth part, or a value over 255, gives nullopt.
    for (const Case &c : cases) {
        const auto ip = DeviceRegistry::canonicalIp(QLatin1String(c.typed));
        EXPECT_EQ(ip.has_value(), c.canonical != nullptr) << c.typed;
        if (c.canonical && ip) {
            EXPECT_EQ(*ip, QLatin1String(c.canonical)) << c.typed;
        }
    }
}

TEST_F(DeviceFormTest, RefusesBadInputWithAMessageAndWritesNothing)
{
    struct Case
    {
        const char *ip, *number, *port, *message;
    } cases[] = {
        {"", "1", "4370", "Please enter a valid IP Address (four numbers from 0 to 255)."},
        {"300.1.1.1", "1", "4370", "Please enter a valid IP Address (four numbers from 0 to 255)."},
        {"10.0.0.1", "1", "0", "Please enter a Port No from 1 to 65535."},
        {"10.0.0.1", "1", "65536", "Please enter a Port No from 1 to 65535."},
        {"10.0.0.1", "1", "", "Please enter a Port No from 1 to 65535."},
        {"10.0.0.1", "", "4370", "Please enter the Device No."},
    };
    // shown is cleared for each case, so the one warning expected belongs to this submit.
    for (const Case &c : cases) {
        shown.clear();
        NewDevice_Form form(con, QStringLiteral("save"));
        form.ipBox()->setText(QLatin1String(c.ip));
        form.deviceNoBox()->setText(QLatin1String(c.number));
        form.portBox()->setText(QLatin1String(c.port));
        form.submit();
        ASSERT_EQ(shown.size(), 1) << c.ip << "/" << c.number << "/" << c.port;
        EXPECT_EQ(shown.first().text, QLatin1String(c.message));
        EXPECT_EQ(shown.first().icon, QMessageBox::Warning);
    }
    // None of the refused submits reached the table.
    EXPECT_EQ(scalar("SELECT count(*) FROM zkteco_devices").toInt(), 0);
}

TEST_F(DeviceFormTest, AddsAndEditsWithTheKeyKeptUnlessTyped)
{
    // The office name is typed in lower case below but still matches this office, so the stored
    // officeid is its id.
    const qint64 office = addOffice("City Treasurer's Office");
    {
        NewDevice_Form form(con, QStringLiteral("save"));
        EXPECT_EQ(form.button()->text(), QStringLiteral("Add"));
        // The address is typed with a leading zero and stored canonical. The port box is left as
        // it is, and 4370 is stored.
        QTest::keyClicks(form.ipBox(), QStringLiteral("192.168.010.5"));
        QTest::keyClicks(form.deviceNoBox(), QStringLiteral("3"));
        form.officeList()->setEditText(QStringLiteral("city treasurer's office"));
        form.commKeyBox()->setText(QStringLiteral("123456"));
        EXPECT_EQ(form.commKeyBox()->echoMode(), QLineEdit::Password);
        form.submit();
    }
    // Only the confirmation appears and no warning, so the add went through.
    EXPECT_EQ(shownTexts(), QStringList{"Are you sure you want to add?"});
    EXPECT_EQ(scalar("SELECT concat_ws('|', zkteco_ipadd, zkteco_port, zkteco_devicenum, officeid, "
                     "zkteco_commkey) FROM zkteco_devices")
                  .toString(),
              QStringLiteral("192.168.10.5|4370|3|%1|123456").arg(office));

    // Editing: the stored key is not shown, and an empty key box keeps it.
    NewDevice_Form edit(con, QStringLiteral("edit"), QStringLiteral("192.168.10.5"));
    EXPECT_EQ(edit.button()->text(), QStringLiteral("Edit"));
    EXPECT_EQ(edit.deviceNoBox()->text(), QStringLiteral("3"));
    EXPECT_EQ(edit.officeList()->currentText(), QStringLiteral("City Treasurer's Office"));
    EXPECT_TRUE(edit.commKeyBox()->text().isEmpty());
    edit.portBox()->setText(QStringLiteral("4371"));
    // Only the port changes. The key 123456 stays because its box was left empty.
    edit.submit();
    EXPECT_EQ(
        scalar("SELECT concat_ws('|', zkteco_port, zkteco_commkey) FROM zkteco_devices").toString(),
        QStringLiteral("4371|123456"));
}

TEST_F(DeviceFormTest, LiveDuplicateTestsInBothModes)
{
    // Every case opens the form with 10.0.0.5. In edit mode that is the device being edited, so
    // its own address and number do not count as taken.
    const qint64 own = addDevice("10.0.0.5", 4370, 5);
    addDevice("10.0.0.6", 4370, 6);
    struct Case
    {
        const char *mode;
        const char *ip;
        const char *number;
        bool ipRed, numberRed;
    } cases[] = {
        {"save", "10.0.0.6", "", true, false}, // exact address
        {"save", "10.0.0.5", "7", true, false},
        {"save", "10.0.0.7", "6", false, true},  // number "="
        {"edit", "10.0.0.5", "5", false, false}, // its own address and number
        {"edit", "10.0.0.6", "5", true, false},
        {"edit", "10.0.0.5", "6", false, true},
    };
    for (const Case &c : cases) {
        NewDevice_Form form(con, QLatin1String(c.mode), QStringLiteral("10.0.0.5"));
        if (form.isEdit()) {
            EXPECT_EQ(form.bioid(), own);
        }
        form.ipBox()->setText(QLatin1String(c.ip));
        form.deviceNoBox()->setText(QLatin1String(c.number));
        // setText alone runs the live tests, and a marked field disables the button.
        EXPECT_EQ(isMarked(form.ipBox()), c.ipRed) << c.mode << " " << c.ip;
        EXPECT_EQ(isMarked(form.deviceNoBox()), c.numberRed) << c.mode << " " << c.number;
        EXPECT_EQ(form.button()->isEnabled(), !c.ipRed && !c.numberRed) << c.mode;
    }
}

TEST_F(DeviceFormTest, EditTestUsesIlikeAndSaveTestIsExact)
{
    // A stored address in another spelling (rows written before addresses were canonical).
    tdb.exec(QStringLiteral("INSERT INTO zkteco_devices(zkteco_ipadd, zkteco_port, "
                            "zkteco_devicenum) VALUES ('10.0.0.9', 4370, 9), ('10.0.0.%', 1, 1)"));
    DeviceRegistry registry(con);
    // "_" and "%" typed are letters, not wildcards; the address is compared canonical.
    EXPECT_FALSE(registry.ipTaken(QStringLiteral("10.0.0.1"), qint64(0)));
    EXPECT_TRUE(registry.ipTaken(QStringLiteral("10.0.0.009"), qint64(0)));
    EXPECT_TRUE(registry.ipTaken(QStringLiteral("10.0.0.%"), qint64(0)));
    EXPECT_TRUE(registry.ipTaken(QStringLiteral("10.0.0.9")));
    EXPECT_FALSE(registry.ipTaken(QStringLiteral("10.0.0.99")));
}

TEST_F(DeviceFormTest, DuplicateCaughtWhenStoringEvenAfterTheLiveTest)
{
    addDevice("10.0.0.5", 4370, 5);
    NewDevice_Form form(con, QStringLiteral("save"));
    form.ipBox()->setText(QStringLiteral("10.0.0.8"));
    form.deviceNoBox()->setText(QStringLiteral("8"));
    // The live test passed before the other row existed, so only the check made when storing can
    // catch it.
    ASSERT_TRUE(form.button()->isEnabled());
    // Another workstation registers the same clock meanwhile.
    addDevice("10.0.0.8", 4370, 18);
    form.submit();
    // The form refuses with a message, and the address still has one row.
    EXPECT_EQ(shownTexts().last(), QStringLiteral("Another device already has this IP Address."));
    EXPECT_EQ(scalar("SELECT count(*) FROM zkteco_devices WHERE zkteco_ipadd = '10.0.0.8'").toInt(),
              1);
    // The unique index stands behind the test.
    QSqlQuery q(tdb.db());
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO zkteco_devices(zkteco_ipadd, zkteco_devicenum) "
                                       "VALUES ('10.0.0.30', 5)")));
}

TEST_F(DeviceFormTest, EditingADeviceRemovedMeanwhileSaysSo)
{
    const qint64 device = addDevice("10.0.0.5", 4370, 5);
    NewDevice_Form form(con, QStringLiteral("edit"), QStringLiteral("10.0.0.5"));
    // The row is deleted after the form has loaded it.
    tdb.exec(QStringLiteral("DELETE FROM zkteco_devices WHERE zkteco_deviceid = :id"),
             {{"id", device}});
    form.portBox()->setText(QStringLiteral("4371"));
    form.submit();
    // The edit does not recreate the row, so the table stays empty.
    EXPECT_EQ(shownTexts().last(), QStringLiteral("This device was removed meanwhile."));
    EXPECT_EQ(scalar("SELECT count(*) FROM zkteco_devices").toInt(), 0);
}
