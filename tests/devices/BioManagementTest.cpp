// The device screen: pings reported to the list, click rules of the popup, and the commands
// against the simulated clock with their outcome shown.

#include "DevicesFixture.h"
#include "devices/DeviceOptionsPopup.h"
#include "devices/PunchStore.h"
#include "devices/TBio_ManagementFrames.h"
#include "devices/TDevice_punchForms.h"
#include "devices/sim/ClockSimulator.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

namespace {

// Drives the device screen with pings replaced by a set of answering hosts, and with mouse presses
// and popup entries that wait for each command's report.
class BioManagementTest : public DevicesFixture
{
protected:
    // A frame whose pings answer from `answering` instead of the network.
    std::unique_ptr<TBio_ManagementFrames> frame(QSet<QString> answering = {})
    {
        // The pinger returns one bool per target, in the targets' order: true where the host is in
        // `answering`. The set is captured by value, so it outlives the call to frame().
        auto f = std::make_unique<TBio_ManagementFrames>(con);
        f->setPinger([answering](const QList<PingPass::Target> &targets) {
            QList<bool> answered;
            for (const PingPass::Target &t : targets)
                answered.append(answering.contains(t.host));
            return answered;
        });
        return f;
    }

    // Presses the mouse on the device's item.
    static void press(TBio_ManagementFrames &f, const QString &ip, Qt::MouseButton button)
    {
        // Exactly one list item must show the address. The popup is closed first, so each press
        // opens it fresh. The press lands on the centre of the item in viewport coordinates.
        QListWidget *list = f.deviceList();
        const QList<QListWidgetItem *> items = list->findItems(ip, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        f.popup()->close();
        QTest::mousePress(list->viewport(), button, {},
                          list->visualItemRect(items.first()).center());
    }

    // Chooses a popup entry and waits for the command's outcome.
    QString run(TBio_ManagementFrames &f, const char *entry)
    {
        // The spy is made before the click, so a report emitted during the click itself is still
        // caught.
        QSignalSpy done(&f, &TBio_ManagementFrames::commandFinished);
        f.popup()->entry(QLatin1String(entry))->click();
        // The click either leaves the popup busy or has already reported. The wait allows up to 15
        // s for the clock.
        EXPECT_TRUE(f.popup()->isBusy() || !done.isEmpty());
        if (done.isEmpty()) {
            EXPECT_TRUE(done.wait(15000)) << entry;
        }
        // Returns the first argument of the first report, or "" if none came.
        return done.isEmpty() ? QString() : done.first().first().toString();
    }
};

} // namespace

TEST_F(BioManagementTest, PingsColourTheListOffTheWindowThread)
{
    addDevice("10.0.0.2", 4370, 2);
    addDevice("10.0.0.1", 4370, 1);
    auto f = frame({QStringLiteral("10.0.0.1")});
    ASSERT_EQ(f->deviceList()->count(), 2);
    EXPECT_EQ(f->deviceList()->item(0)->text(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(f->image(QStringLiteral("10.0.0.1")), TBio_ManagementFrames::NotPinged);
    EXPECT_TRUE(f->pingTimer()->isActive());
    EXPECT_EQ(f->pingTimer()->interval(), 1000);
    QSignalSpy pinged(f.get(), &TBio_ManagementFrames::pinged);
    ASSERT_TRUE(pinged.wait(3000));
    EXPECT_EQ(f->image(QStringLiteral("10.0.0.1")), TBio_ManagementFrames::Answered);
    EXPECT_EQ(f->image(QStringLiteral("10.0.0.2")), TBio_ManagementFrames::NoAnswer);
}

// The ping timer is stopped so that no ping overwrites the images set by hand.
TEST_F(BioManagementTest, ClickRulesAndEntries)
{
    addDevice("10.0.0.1", 4370, 1);
    auto f = frame();
    f->pingTimer()->stop();
    // A device that answered opens all six entries on a right click and nothing on a left click.
    // Any other image opens the two entries that need no connection, with either button.
    const QStringList six = {"Update Device", "Read Records",   "Get Records",
                             "Set Date/Time", "Restart Device", "Remove Device"};
    const QStringList two = {"Update Device", "Remove Device"};
    struct Case
    {
        int image;
        Qt::MouseButton button;
        bool opens;
        QStringList entries;
    } cases[] = {
        {TBio_ManagementFrames::Answered, Qt::RightButton, true, six},
        {TBio_ManagementFrames::Answered, Qt::LeftButton, false, {}},
        {TBio_ManagementFrames::NoAnswer, Qt::LeftButton, true, two},
        {TBio_ManagementFrames::NoAnswer, Qt::RightButton, true, two},
        {TBio_ManagementFrames::NotPinged, Qt::LeftButton, true, two},
    };
    for (const Case &c : cases) {
        f->setImage(QStringLiteral("10.0.0.1"), c.image);
        press(*f, QStringLiteral("10.0.0.1"), c.button);
        EXPECT_EQ(f->popup()->isVisible(), c.opens) << c.image << " " << int(c.button);
        if (c.opens) {
            EXPECT_EQ(f->popup()->shownEntries(), c.entries) << c.image;
            // The popup's status is "1" when the image value is 1 and "0" otherwise.
            EXPECT_EQ(f->popup()->status(), c.image == 1 ? "1" : "0");
        }
    }
}

TEST_F(BioManagementTest, SetTimeAndRestartSayWhatHappened)
{
    // The simulated clock and the stored device share comm key 4242. After Set Date/Time, the
    // clock must be within 2 s of the local time.
    ClockSimulatorThread sim;
    sim.clock().setCommKey(4242);
    addDevice("127.0.0.1", sim.port(), 1, 4242);
    auto f = frame();
    f->pingTimer()->stop();
    f->setImage(QStringLiteral("127.0.0.1"), TBio_ManagementFrames::Answered);
    press(*f, QStringLiteral("127.0.0.1"), Qt::RightButton);
    const QString message = run(*f, "Set Date/Time");
    EXPECT_TRUE(message.startsWith(QStringLiteral("Date and time set to ")))
        << message.toStdString();
    EXPECT_LE(qAbs(QDateTime::currentDateTime().secsTo(sim.clock().clockTime())), 2);
    EXPECT_FALSE(f->popup()->isVisible());
    EXPECT_EQ(shown.last().icon, QMessageBox::Information);
    EXPECT_TRUE(shown.last().caption.isEmpty());

    // Each command needs the popup opened again, because finishing a command closes it.
    press(*f, QStringLiteral("127.0.0.1"), Qt::RightButton);
    EXPECT_EQ(run(*f, "Restart Device"), QStringLiteral("The device is restarting."));
    EXPECT_EQ(sim.clock().restarts(), 1);

    // The key on the clock changed: the failure says why.
    sim.clock().setCommKey(1);
    press(*f, QStringLiteral("127.0.0.1"), Qt::RightButton);
    EXPECT_EQ(run(*f, "Set Date/Time"), QStringLiteral("The communication key is wrong."));
    EXPECT_EQ(shown.last().icon, QMessageBox::Warning);
}

TEST_F(BioManagementTest, GetRecordsTwiceStoresEachPunchOnce)
{
    ClockSimulatorThread sim;
    const qint64 ana = addWorker("Reyes", "Ana", 7);
    Q_UNUSED(ana);
    // 300 punches are spread over users 7, 9 and 11. The count of 100 joined to Ana shows that a
    // third of them carry 7.
    sim.clock().setRecords(
        SimulatedClock::generatePunches({"7", "9", "11"}, 300, QDate::currentDate()));
    const qint64 device = addDevice("127.0.0.1", sim.port(), 1);
    auto f = frame();
    f->pingTimer()->stop();
    f->setImage(QStringLiteral("127.0.0.1"), TBio_ManagementFrames::Answered);
    press(*f, QStringLiteral("127.0.0.1"), Qt::RightButton);
    EXPECT_EQ(run(*f, "Get Records"),
              QStringLiteral("300 new punches stored (300 read from the device)."));
    // The second fetch reads the same 300 records but stores none, since each punch is stored only
    // once per device.
    press(*f, QStringLiteral("127.0.0.1"), Qt::RightButton);
    EXPECT_EQ(run(*f, "Get Records"),
              QStringLiteral("0 new punches stored (300 read from the device)."));
    EXPECT_EQ(PunchStore(con).count(device), 300);
    // The worker holding number 7 is named on the stored punches.
    EXPECT_EQ(scalar("SELECT count(*) FROM zkteco_punches p JOIN jo_emplyee e ON "
                     "e.jo_employee_bio = p.bio_userid")
                  .toInt(),
              100);

    // "Read Records": newest first, the worker's name where the number is a worker's.
    TDevice_punchForms records(con, device, QStringLiteral("127.0.0.1"));
    // Column 0 holds the time in "MM/dd/yyyy hh:mm:ss AP", column 1 the device user number and
    // column 2 the worker's name, or "" when the number is no worker's.
    const QAbstractItemModel *m = records.grid()->model();
    ASSERT_EQ(m->rowCount(), 300);
    EXPECT_EQ(records.caption()->text(), QStringLiteral("300 records stored."));
    const auto at = [m](int row, int column) { return m->index(row, column).data().toString(); };
    EXPECT_GE(QDateTime::fromString(at(0, 0), QStringLiteral("MM/dd/yyyy hh:mm:ss AP")),
              QDateTime::fromString(at(299, 0), QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));
    for (int row = 0; row < m->rowCount(); ++row) {
        EXPECT_EQ(at(row, 2),
                  at(row, 1) == QLatin1String("7") ? QStringLiteral("REYES, ANA S. ") : QString())
            << at(row, 1).toStdString();
    }
}

TEST_F(BioManagementTest, UnansweredCommandAndRemovalOfOneDevice)
{
    // A port with nothing behind it: the clock does not answer.
    QTcpServer probe;
    // Listening on port 0 takes a free port; closing the server leaves nothing answering on it.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    addDevice("127.0.0.1", port, 1);
    addDevice("127.0.0.2", port, 2);
    auto f = frame();
    f->pingTimer()->stop();
    f->setImage(QStringLiteral("127.0.0.1"), TBio_ManagementFrames::Answered);
    press(*f, QStringLiteral("127.0.0.1"), Qt::RightButton);
    EXPECT_EQ(run(*f, "Restart Device"), QStringLiteral("The device did not answer."));

    // A left click on an unpinged device opens the two-entry popup. Confirming the removal deletes
    // only that device's row and its list item.
    press(*f, QStringLiteral("127.0.0.2"), Qt::LeftButton);
    f->popup()->entry(QStringLiteral("Remove Device"))->click();
    EXPECT_EQ(shown.last().text, QStringLiteral("Are you sure you want to delete?"));
    EXPECT_EQ(scalar("SELECT string_agg(zkteco_ipadd, ',') FROM zkteco_devices").toString(),
              QStringLiteral("127.0.0.1"));
    EXPECT_EQ(f->deviceList()->count(), 1);
}

TEST_F(BioManagementTest, ClosingTheScreenDoesNotWaitForARunningCommand)
{
    ClockSimulatorThread sim;
    // The clock delays its answer by 600 ms, so the command is still running when the frame is
    // destroyed. Closing must take under 300 ms.
    sim.setAnswerDelay(600);
    addDevice("127.0.0.1", sim.port(), 1);
    auto f = frame();
    f->pingTimer()->stop();
    f->setImage(QStringLiteral("127.0.0.1"), TBio_ManagementFrames::Answered);
    press(*f, QStringLiteral("127.0.0.1"), Qt::RightButton);
    f->popup()->entry(QStringLiteral("Set Date/Time"))->click();
    EXPECT_TRUE(f->popup()->isBusy());
    EXPECT_EQ(f->popup()->cursor().shape(), Qt::BusyCursor);
    QElapsedTimer closing;
    closing.start();
    f.reset();
    EXPECT_LT(closing.elapsed(), 300);
    // The command still lands on the clock; its report finds no screen and is dropped.
    QTRY_VERIFY_WITH_TIMEOUT(sim.clock().commandsSeen().contains(ClockProtocol::CmdExit), 10000);
    QTest::qWait(100);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(BioManagementTest, ViewOptions)
{
    addDevice("10.0.0.1", 4370, 1);
    auto f = frame();
    QComboBox *view = f->viewOptions();
    QListWidget *list = f->deviceList();
    // "Top Icons" is the default. "Small Icons" stays in icon mode on a 110×36 grid, while "List"
    // switches to list mode and clears the grid size.
    EXPECT_EQ(view->currentText(), QStringLiteral("Top Icons"));
    EXPECT_EQ(list->viewMode(), QListView::IconMode);
    EXPECT_EQ(list->gridSize().width(), 110);
    view->setCurrentText(QStringLiteral("Small Icons"));
    EXPECT_EQ(list->viewMode(), QListView::IconMode);
    EXPECT_EQ(list->gridSize(), QSize(110, 36));
    view->setCurrentText(QStringLiteral("List"));
    EXPECT_EQ(list->viewMode(), QListView::ListMode);
    EXPECT_FALSE(list->gridSize().isValid());
}
