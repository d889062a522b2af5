/*
 * Runs the start-up splash against a test database and a temporary settings file and checks how it
 * ends. It can end up to date, fail on a stored statement the database rejects, or run an updater
 * published in the database only when its hash and name check out. The fixture opens the
 * connection, registers an Office_list query and routes every message box to a responder that
 * records it in shown and answers Ok; TearDown removes the responder. run builds a fresh splash
 * each time and waits up to 15 seconds for its outcome to leave Pending. publishVersion writes the
 * version text and program bytes into the jo_update table the splash reads.
 */
#include "TestDatabase.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "shell/TWelcome_Forms.h"
#include "ui/Messages.h"
#include "ui/SettingsFile.h"

#include "QtPrinters.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

struct Splash : testing::Test
{
    TestDatabase tdb;
    TDataCon con{nullptr, QStringLiteral("MainCon-splash")};
    QTemporaryDir dir;
    SettingsFile settings{dir.filePath(QStringLiteral("System_Control.ini"))};
    QList<Messages::Shown> shown;

    void SetUp() override
    {
        con.open(tdb.config());
        // With ilike, the default value "%" matches every office name.
        con.catalogue().add(
            QStringLiteral("Office_list"),
            QStringLiteral("SELECT officename FROM office WHERE officename ilike :value"),
            {{QStringLiteral("value"), QStringLiteral("%")}});
        Messages::setResponder([this](const Messages::Shown &s) {
            shown.append(s);
            return QMessageBox::Ok;
        });
    }
    void TearDown() override { Messages::setResponder({}); }

    TWelcome_Forms::Outcome run()
    {
        TWelcome_Forms splash(con, settings);
        splash.show();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return splash.outcome() != TWelcome_Forms::Outcome::Pending; }, 15000));
        // The splash may stay visible only while an update is running.
        EXPECT_FALSE(splash.isVisible() && splash.outcome() != TWelcome_Forms::Outcome::Updating)
            << "the splash never stays open";
        return splash.outcome();
    }

    void publishVersion(const QString &version, const QByteArray &program)
    {
        tdb.exec(QStringLiteral("UPDATE jo_update SET update_ver = :v, updaters = :p"),
                 {{"v", version}, {"p", program}});
    }
};

TEST_F(Splash, SameVersionStartsNothingAndRecordsTheVersions)
{
    EXPECT_EQ(run(), TWelcome_Forms::Outcome::UpToDate);
    EXPECT_EQ(settings.text("upControl", "version"), QStringLiteral("1.0"));
    EXPECT_EQ(settings.text("upControl", "versionup"), QStringLiteral("1.0"));
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(Splash, AStatementThatDoesNotFitTheDatabaseEndsTheStartUp)
{
    // A statement naming a column the office table lacks makes the splash end as Failed with
    // TDataCon's error message.
    con.catalogue().add(QStringLiteral("Stale"), QStringLiteral("SELECT gone FROM office"));
    EXPECT_EQ(run(), TWelcome_Forms::Outcome::Failed);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last().text, QLatin1String(TDataCon::kErrorMessage));
}

TEST_F(Splash, UpdaterFromTheDatabaseRunsOnlyWhenItsHashIsTheOneTheAdministratorSet)
{
    const QString marker = dir.filePath(QStringLiteral("updater-ran"));
    // The updater touches a marker in the temporary folder, so a run can be detected.
    const QByteArray program = "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n";
    const QString name =
        QStringLiteral("test-updater-%1.sh").arg(QUuid::createUuid().toString(QUuid::Id128));
    settings.setText("upControl", "Upname", name);
    publishVersion(QStringLiteral("1.1"), program);

    // No hash set: the user hears of the new version, nothing is written or started.
    EXPECT_EQ(run(), TWelcome_Forms::Outcome::Unverified);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().text.contains(QStringLiteral("1.1")));
    const QString written = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    EXPECT_FALSE(QFile::exists(written));

    settings.setText("upControl", "UpdaterSha256", QStringLiteral("00ff"));
    EXPECT_EQ(run(), TWelcome_Forms::Outcome::Unverified);

    // A name that points elsewhere is refused even with the right hash.
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex());
    settings.setText("upControl", "UpdaterSha256", hash);
    // A name leaving the application folder is refused even with a matching hash.
    settings.setText("upControl", "Upname", QStringLiteral("../escape.sh"));
    EXPECT_EQ(run(), TWelcome_Forms::Outcome::Unverified);

    settings.setText("upControl", "Upname", name);
    // Only with both hash and name accepted does the splash start the updater; the written file is
    // removed afterwards.
    EXPECT_EQ(run(), TWelcome_Forms::Outcome::Updating);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000));
    QFile::remove(written);
}

TEST_F(Splash, TheUpdateTableCanNeverPlantSettingsKeys)
{
    const QByteArray program = "#!/bin/sh\nexit 0\n";
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex());
    settings.setText("upControl", "versionup", QStringLiteral("1.0"));
    settings.setText("upControl", "version", QStringLiteral("1.0"));
    const auto fileBytes = [&] {
        QFile f(settings.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = fileBytes();
    // Versions carrying line breaks that would add settings keys, and versions not made of
    // dot-separated numbers, must each skip the update step and leave the settings file byte for
    // byte unchanged, with no message.
    const QString planted[] = {
        QStringLiteral("1.1\r\nUpdaterSha256=") + hash + QStringLiteral("\r\nUpname=evil.sh"),
        QStringLiteral("1.1\nUpname=evil.sh"),
        QStringLiteral("1.1\rUpdaterSha256=") + hash,
        QStringLiteral("1..2"),
        QStringLiteral("v2"),
        QStringLiteral("1.2.3.4.5.6.7.8.9.10.11"),
    };
    for (const QString &version : planted) {
        SCOPED_TRACE(version.toStdString());
        publishVersion(version, program);
        EXPECT_EQ(run(), TWelcome_Forms::Outcome::UpToDate) << "the update step is skipped";
        EXPECT_EQ(fileBytes(), before);
    }
    EXPECT_TRUE(shown.isEmpty());

    // A plain 1.1 is recorded as versionup, while no hash or name key appears, so the outcome is
    // Unverified.
    publishVersion(QStringLiteral("1.1"), program);
    EXPECT_EQ(run(), TWelcome_Forms::Outcome::Unverified);
    EXPECT_EQ(settings.text("upControl", "versionup"), QStringLiteral("1.1"));
    EXPECT_FALSE(settings.hasKey("upControl", "UpdaterSha256"));
    EXPECT_FALSE(settings.hasKey("upControl", "Upname"));
}

} // namespace
