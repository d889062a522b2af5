/*
 * Runs talvoro-admin export against a test database loaded with 40 demo employees and checks the
 * files it writes for a named list query. SetUp loads the demo data and then writes a settings
 * file for that database; exportList puts the config path and the command word in front of the
 * arguments. lines() reads a written file back and splits it on LF. The first test checks row
 * counts, parameter binding and the workbook form; the second checks that each bad request exits
 * with its own status and message and leaves no file behind.
 */
#include "AdminProcess.h"
#include "TestDatabase.h"
#include "db/Migrator.h"
#include "db/QueryCatalogue.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// talvoro-admin export on a database with demo data, through a settings file of its own.
struct ExportCommand : testing::Test
{
    TestDatabase tdb;
    QTemporaryDir dir;
    QString ini;

    void SetUp() override
    {
        // Forty demo rows, so an unfiltered export has 41 lines with its header.
        Migrator(tdb.db()).loadDemoData(40);
        QString error;
        ini = writeAdminConfig(dir.path(), tdb.config(), &error);
        ASSERT_FALSE(ini.isEmpty()) << error.toStdString();
    }

    AdminResult exportList(const QStringList &args)
    {
        return runAdmin(QStringList{"--config", ini, "export"} + args);
    }

    QList<QByteArray> lines(const QString &file)
    {
        QFile f(dir.filePath(file));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        QList<QByteArray> result = f.readAll().split('\n');
        // A file that ends in LF splits into a last, empty piece; asserting that piece checks the
        // final LF, and dropping it leaves only the records.
        EXPECT_TRUE(result.last().isEmpty()) << "every record ends in LF";
        result.removeLast();
        return result;
    }
};

TEST_F(ExportCommand, WritesEveryRowOfANamedQuery)
{
    AdminResult r = exportList({"Employee_list", dir.filePath("all.csv")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QList<QByteArray> all = lines("all.csv");
    ASSERT_EQ(all.size(), 1 + 40);
    EXPECT_EQ(all.first(), QByteArray("jo_employeeid,fullname"));
    // The first data row must hold the upper-cased last name that sorts first by last and then
    // first name, which checks both the export's order and its upper-casing.
    const QByteArray firstName = tdb.scalar("SELECT upper(employee_lname) FROM jo_emplyee "
                                            "ORDER BY employee_lname, employee_fname LIMIT 1")
                                     .toString()
                                     .toUtf8();
    EXPECT_TRUE(all.value(1).contains(firstName)) << all.value(1).toStdString();

    const QString lastName = tdb.scalar("SELECT employee_lname FROM jo_emplyee ORDER BY "
                                        "jo_employeeid LIMIT 1")
                                 .toString();
    // The expected count below uses the same case-insensitive match on all three name parts, so
    // the test holds however many demo rows share this last name.
    r = exportList({"Employee_list", "--param", "value=" + lastName, dir.filePath("one.csv")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const int named = tdb.scalar("SELECT count(*) FROM jo_emplyee WHERE employee_fname ILIKE :n "
                                 "OR employee_mname ILIKE :n OR employee_lname ILIKE :n",
                                 {{"n", lastName}})
                          .toInt();
    EXPECT_EQ(lines("one.csv").size(), 1 + named) << "the parameter is bound as given";

    r = exportList({"Employee_list", dir.filePath("all.xlsx")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QFile xlsx(dir.filePath("all.xlsx"));
    ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly));
    // An xlsx workbook is a zip archive, whose first two bytes are "PK".
    EXPECT_TRUE(xlsx.read(2) == "PK") << "a workbook is a zip file";
}

TEST_F(ExportCommand, WrongRequestsWriteNothing)
{
    // Each case gives the arguments, the expected exit status and text the error output must
    // contain.
    const struct
    {
        QStringList args;
        int status;
        const char *says;
    } cases[] = {
        {{"No_such_list", "x.csv"}, 3, "no list query is named"},
        {{"Employee_list", "--param", "nope=1", "x.csv"}, 2, "has no parameter \"nope\""},
        {{"Employee_list", "--param", "value", "x.csv"}, 2, "name=value"},
        {{"Employee_list", "x.txt"}, 2, ".xlsx or .csv"},
        {{"Employee_list"}, 2, "one QUERY_NAME and one FILE"},
    };
    for (const auto &c : cases) {
        QStringList args = c.args;
        // The file argument becomes a path inside the temporary directory; a case with no file
        // ends in the query name, which ends in "list" and is kept as it stands.
        args.last() = args.last().endsWith("list") ? args.last() : dir.filePath(args.last());
        const AdminResult r = exportList(args);
        EXPECT_EQ(r.status, c.status) << c.says;
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
    // None of the refused requests may have created either file.
    EXPECT_FALSE(QFile::exists(dir.filePath("x.csv")));
    EXPECT_FALSE(QFile::exists(dir.filePath("x.txt")));
}

} // namespace
