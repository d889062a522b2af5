/*
 * Tests the worker store against a live test database. It covers the uniqueness checks for ID
 * number, time clock number and full name, saving and updating with trimming, account number
 * reordering and photo handling, rollback when the server refuses a write, deletion guarded by
 * deployment orders, the office list, a save whose commit reply is lost, and input checks that run
 * before any write. The fixture opens a connection, inserts three workers with plain SQL and keeps
 * the keys of the first two, so each case can say which worker is the one being edited. Most tests
 * are case tables run in a loop, with the failing case streamed into the message.
 */
#include "records/WorkerRecords.h"
#include "records/OfficeLibrary.h"

#include "FaultHooks.h"
#include "QtPrinters.h"
#include "TestDatabase.h"
#include "core/InputCheck.h"
#include "db/DataCon.h"

#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One row of jo_emplyee as the fixture writes it; bio is the time clock number, 0 meaning none,
// and an empty string stands for an absent middle name or extension.
struct Person
{
    const char *id;
    qint64 bio;
    const char *fname;
    const char *mname;
    const char *lname;
    const char *ext;
};

// Two workers on file: A (time clock 7) and B (no time clock, no middle name or extension),
// and a third without a time clock, so that 0 appears more than once.
const Person kA{"JO-2024-00001", 7, "Juan", "Santos", "Dela Cruz", "Jr."};
const Person kB{"JO-2024-00002", 0, "Maria", "", "Reyes", ""};
const Person kC{"JO-2023-00417", 0, "Pedro", "Lim", "Tan", ""};

class WorkerRecordsTest : public ::testing::Test
{
protected:
    // The connection must be open before insert() and before WorkerRecords is used. Only A's and
    // B's keys are kept because the cases exclude only those two workers.
    void SetUp() override
    {
        con.open(tdb.config());
        a = insert(kA);
        b = insert(kB);
        insert(kC);
    }

    // Writes straight through SQL rather than through WorkerRecords, so fixture rows bypass its
    // checks, trimming and account reordering and are stored exactly as given. RETURNING yields
    // the generated key. The account number defaults to an empty string and is the stored value in
    // the account cases.
    qint64 insert(const Person &p, const QString &account = QString())
    {
        QSqlQuery q(tdb.db());
        q.prepare(QStringLiteral(
            "INSERT INTO jo_emplyee(jo_employee_id, jo_employee_bio, employee_fname, "
            "employee_mname, employee_lname, employee_ext, account_number) VALUES (:id, :bio, "
            ":f, :m, :l, :e, :acct) RETURNING jo_employeeid"));
        q.bindValue(QStringLiteral(":id"), QString::fromUtf8(p.id));
        q.bindValue(QStringLiteral(":bio"), p.bio);
        q.bindValue(QStringLiteral(":f"), QString::fromUtf8(p.fname));
        q.bindValue(QStringLiteral(":m"), QString::fromUtf8(p.mname));
        q.bindValue(QStringLiteral(":l"), QString::fromUtf8(p.lname));
        q.bindValue(QStringLiteral(":e"), QString::fromUtf8(p.ext));
        q.bindValue(QStringLiteral(":acct"), account);
        EXPECT_TRUE(q.exec() && q.next());
        return q.value(0).toLongLong();
    }

    // Counted directly in the table, so a refused save can be shown to have written nothing.
    int workerCount() const
    {
        return tdb.scalar(QStringLiteral("SELECT count(*) FROM jo_emplyee")).toInt();
    }

    // The smallest worker the tests save: ID and first and last names as given, fixed gender and
    // civil status, and every other field left at its default.
    static WorkerRecords::Worker newWorker(const QString &id, const QString &first,
                                           const QString &last)
    {
        WorkerRecords::Worker w;
        w.jo_employee_id = id;
        w.employee_fname = first;
        w.employee_lname = last;
        w.gender = QStringLiteral("Male");
        w.civil_status = QStringLiteral("Single");
        return w;
    }

    TestDatabase tdb;
    // Declared after tdb and before records, so members are initialized in that order and records
    // binds to an already constructed connection.
    TDataCon con{nullptr, QStringLiteral("under-test")};
    WorkerRecords records{con};
    // Keys of A and B, set by SetUp and used to exclude a worker's own row.
    qint64 a = 0;
    qint64 b = 0;
};

// Who is checked: a new worker (nobody excluded), or worker A or B being edited.
enum class Self { New, A, B };

// typed is the ID as entered, self the worker being edited, and taken the answer expected from
// idNumberTaken.
struct IdCase
{
    const char *typed;
    Self self;
    bool taken;
};

// Case and surrounding spaces are ignored, '_' and '%' match only themselves, and a worker never
// collides with his own ID but does collide with another worker's.
TEST_F(WorkerRecordsTest, IdNumberIsUniqueIgnoringCaseAndSpacesButNeverAgainstItself)
{
    const IdCase cases[] = {
        {"JO-2024-00001", Self::New, true},
        {"jo-2024-00001", Self::New, true},
        {"  JO-2024-00001 ", Self::New, true}, // stored trimmed, so compared trimmed
        {"JO-2024-00003", Self::New, false},
        {"JO-2024-0000_", Self::New, false}, // "_" and "%" are characters, not wildcards
        {"%", Self::New, false},
        {"JO-2024-00001", Self::A, false}, // his own number
        {"JO-2024-00001", Self::B, true},
        {"JO-2024-00002", Self::A, true},
    };
    for (const IdCase &c : cases) {
        // New maps to nullopt, so no row is excluded; A or B maps to that worker's key, so his own
        // row is skipped.
        const std::optional<qint64> self =
            c.self == Self::New ? std::nullopt : std::optional<qint64>(c.self == Self::A ? a : b);
        // The loop runs inside one test, so the typed text and the Self value are streamed to show
        // which case failed.
        EXPECT_EQ(records.idNumberTaken(QString::fromUtf8(c.typed), self), c.taken)
            << c.typed << " self " << int(c.self);
    }
}

struct BioCase
{
    qint64 bio;
    Self self;
    bool taken;
};

// 7 belongs to A only and 8 to nobody. 0 means no time clock and is held by both B and C.
TEST_F(WorkerRecordsTest, TimeClockNumberIsUniqueExceptZero)
{
    // {0, B} is false although C also holds 0, so zero is skipped outright rather than being
    // excused by the self exclusion.
    const BioCase cases[] = {
        {7, Self::New, true},  {7, Self::A, false}, {7, Self::B, true},
        {0, Self::New, false}, {0, Self::B, false}, {8, Self::New, false},
    };
    for (const BioCase &c : cases) {
        const std::optional<qint64> self =
            c.self == Self::New ? std::nullopt : std::optional<qint64>(c.self == Self::A ? a : b);
        EXPECT_EQ(records.bioNumberTaken(c.bio, self), c.taken) << c.bio << " self " << int(c.self);
    }
}

// Reuses Person for the typed name; its id and bio are unused here.
struct NameCase
{
    Person typed;
    Self self;
    bool taken;
};

// A name is taken only when first, middle, last and extension all match after trimming and
// ignoring case. A different extension or middle name makes it new, and '_' in "Jua_" matches only
// itself.
TEST_F(WorkerRecordsTest, FullNameIsUniqueOverAllFourPartsIgnoringCase)
{
    const NameCase cases[] = {
        {{"", 0, "Juan", "Santos", "Dela Cruz", "Jr."}, Self::New, true},
        {{"", 0, "JUAN", "santos", "dela cruz", "JR."}, Self::New, true},
        {{"", 0, " Juan ", "Santos ", " Dela Cruz", "Jr. "}, Self::New, true},
        {{"", 0, "Juan", "Santos", "Dela Cruz", ""}, Self::New, false},     // extension differs
        {{"", 0, "Juan", "Sanchez", "Dela Cruz", "Jr."}, Self::New, false}, // middle differs
        {{"", 0, "Jua_", "Santos", "Dela Cruz", "Jr."}, Self::New, false},
        {{"", 0, "Maria", "", "Reyes", ""}, Self::New, true}, // empty parts match empty parts
        {{"", 0, "Juan", "Santos", "Dela Cruz", "Jr."}, Self::A, false},
        {{"", 0, "Juan", "Santos", "Dela Cruz", "Jr."}, Self::B, true},
    };
    for (const NameCase &c : cases) {
        const std::optional<qint64> self =
            c.self == Self::New ? std::nullopt : std::optional<qint64>(c.self == Self::A ? a : b);
        EXPECT_EQ(records.nameTaken(
                      QString::fromUtf8(c.typed.fname), QString::fromUtf8(c.typed.mname),
                      QString::fromUtf8(c.typed.lname), QString::fromUtf8(c.typed.ext), self),
                  c.taken)
            << c.typed.fname << "|" << c.typed.mname << "|" << c.typed.lname << "|" << c.typed.ext
            << " self " << int(c.self);
    }
}

// Saves through WorkerRecords and reads the row back by the returned key, covering trimming, an
// apostrophe, a multi-line address, binary photo bytes and account reordering.
TEST_F(WorkerRecordsTest, SaveStoresEveryColumnTrimmedWithNullDatesAndReturnsTheKey)
{
    WorkerRecords::Worker w = newWorker(QStringLiteral("  JO-2025-00009 "), QStringLiteral(" Ana "),
                                        QStringLiteral(" O'Neil "));
    w.jo_employee_bio = 12;
    w.birthdate = QDate(1990, 2, 28);
    w.address = QStringLiteral("Purok 3\nBrgy. San Isidro");
    w.emp_recomid = 4;
    w.account_number = QStringLiteral("9123456780");
    w.tin_no = QStringLiteral("123-456-789-000");
    // Binary bytes with an embedded NUL; the explicit length keeps the bytes the single-argument
    // constructor would stop at.
    w.emp_image = QByteArray("\xff\xd8\xff\xe0 not really a jpeg \x00\x01", 24);

    const WorkerRecords::SaveResult result = records.save(w);
    // ASSERT stops here if the save failed, because everything after reads by the returned key.
    ASSERT_TRUE(result.saved());
    ASSERT_GT(result.jo_employeeid, 0);

    const std::optional<WorkerRecords::Worker> back = records.worker(result.jo_employeeid);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->jo_employee_id, QStringLiteral("JO-2025-00009"));
    EXPECT_EQ(back->employee_fname, QStringLiteral("Ana"));
    EXPECT_EQ(back->employee_lname, QStringLiteral("O'Neil"));
    EXPECT_EQ(back->jo_employee_bio, 12);
    // officeid was never set on the new worker, and it reads back as 0.
    EXPECT_EQ(back->officeid, 0) << "no office chosen: not assigned";
    EXPECT_EQ(back->birthdate, QDate(1990, 2, 28));
    EXPECT_EQ(back->address, w.address);
    EXPECT_EQ(back->emp_recomid, 4);
    // A ten-digit number beginning with 9 is reordered on save: 9123456780 is stored as
    // 3456789120.
    EXPECT_EQ(back->account_number, QStringLiteral("3456789120"));
    EXPECT_EQ(back->emp_image, w.emp_image);
    // The date columns are checked for SQL NULL in the table itself, binding the new key as :id.
    EXPECT_TRUE(tdb.scalar(QStringLiteral("SELECT ctc_date IS NULL AND card_expire IS NULL FROM "
                                          "jo_emplyee WHERE jo_employeeid = :id"),
                           {{"id", result.jo_employeeid}})
                    .toBool());
}

// The first save collides on ID only, with B's number in lower case. The second collides with A on
// both name and time clock number, showing that one result can carry several duplicate flags.
// Neither save adds a row.
TEST_F(WorkerRecordsTest, SaveWritesNothingWhenAnotherWorkerHasTheValue)
{
    const int before = workerCount();
    WorkerRecords::Worker w =
        newWorker(QStringLiteral("jo-2024-00002"), QStringLiteral("New"), QStringLiteral("Person"));
    WorkerRecords::SaveResult result = records.save(w);
    EXPECT_FALSE(result.saved());
    EXPECT_TRUE(result.duplicates.idNumber);
    EXPECT_FALSE(result.duplicates.name);

    w = newWorker(QStringLiteral("JO-9"), QStringLiteral("Juan"), QStringLiteral("Dela Cruz"));
    w.employee_mname = QStringLiteral("Santos");
    w.employee_ext = QStringLiteral("Jr.");
    w.jo_employee_bio = 7;
    result = records.save(w);
    EXPECT_TRUE(result.duplicates.name);
    EXPECT_TRUE(result.duplicates.bioNumber);
    EXPECT_EQ(workerCount(), before);
}

// stored is what the fixture writes, typed is what the user enters before update, and expected is
// what reads back afterwards.
struct AccountCase
{
    const char *stored;
    const char *typed;
    const char *expected;
};

// A typed ten-digit number beginning with 9 is reordered only when it differs from the stored
// value. Saving the stored value unchanged keeps it even though it begins with 9. Other lengths,
// other first digits and an empty entry stay as typed.
TEST_F(WorkerRecordsTest, UpdateReordersANewAccountNumberButNeverTheStoredOneAgain)
{
    const AccountCase cases[] = {
        // stored already reordered and beginning with 9: saving unchanged keeps it
        {"9456789120", "9456789120", "9456789120"},
        // a newly typed ten-digit number beginning with 9 is reordered
        {"1234567890", "9123456780", "3456789120"},
        {"", "9123456780", "3456789120"},
        // other numbers as typed
        {"3456789120", "5550001112", "5550001112"},
        {"9456789120", "912", "912"},
        {"9456789120", "", ""},
    };
    int n = 0;
    for (const AccountCase &c : cases) {
        // Each case gets a distinct ID, also used as the last name, so the uniqueness checks never
        // trip between cases.
        const QByteArray id = "ACC-" + QByteArray::number(++n);
        const qint64 key = insert({id.constData(), 0, "Acc", "", id.constData(), ""}, c.stored);
        // Starts from the stored worker, so only the account number differs in the update.
        WorkerRecords::Worker w = *records.worker(key);
        w.account_number = QString::fromLatin1(c.typed);
        // any() false means no duplicate was reported and the update went ahead.
        EXPECT_FALSE(records.update(key, w).any());
        EXPECT_EQ(records.worker(key)->account_number, QString::fromLatin1(c.expected))
            << "stored " << c.stored << " typed " << c.typed;
    }
}

// Without a photo argument, update leaves the stored photo alone; with one, it writes it. When the
// ID belongs to another worker, update reports the duplicate and writes nothing, so the contact
// number keeps its earlier value.
TEST_F(WorkerRecordsTest, UpdateKeepsTheOwnValuesAndWritesThePhotoOnlyWhenGiven)
{
    // Seeds a stored photo directly, so a photo left untouched can be told apart from one cleared
    // to empty.
    tdb.exec(QStringLiteral("UPDATE jo_emplyee SET emp_image = 'old' WHERE jo_employeeid = :id"),
             {{"id", a}});
    WorkerRecords::Worker w = *records.worker(a);
    w.contact_no = QStringLiteral("0917-000-1111");
    w.birthdate = QDate();
    EXPECT_FALSE(records.update(a, w).any()) << "his own ID, number and name are no duplicates";
    EXPECT_EQ(records.worker(a)->contact_no, QStringLiteral("0917-000-1111"));
    EXPECT_EQ(records.worker(a)->emp_image, QByteArray("old"));

    EXPECT_FALSE(records.update(a, w, QByteArray("new photo")).any());
    EXPECT_EQ(records.worker(a)->emp_image, QByteArray("new photo"));

    w.jo_employee_id = QStringLiteral("JO-2024-00002");
    w.contact_no = QStringLiteral("changed");
    EXPECT_TRUE(records.update(a, w).idNumber);
    EXPECT_EQ(records.worker(a)->contact_no, QStringLiteral("0917-000-1111"));
}

// The trigger fires only on updates that touch emp_image. The update's first write therefore
// succeeds and its second raises, and the test checks that the first write was undone and no
// transaction is left open.
TEST_F(WorkerRecordsTest, UpdateFailingAtThePhotoLeavesTheWorkerAsHeWas)
{
    // The photo is the second write of the update; make the server refuse it.
    tdb.exec(QStringLiteral(
        "CREATE FUNCTION refuse_photo() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE "
        "EXCEPTION 'photo refused'; END $$"));
    tdb.exec(QStringLiteral("CREATE TRIGGER refuse_photo BEFORE UPDATE OF emp_image ON "
                            "jo_emplyee FOR EACH ROW EXECUTE FUNCTION refuse_photo()"));
    WorkerRecords::Worker w = *records.worker(a);
    w.employee_fname = QStringLiteral("Changed");
    w.account_number = QStringLiteral("9123456780");
    // The server's error surfaces as DbError from update.
    EXPECT_THROW(records.update(a, w, QByteArray("photo")), DbError);

    EXPECT_FALSE(con.inTransaction());
    const std::optional<WorkerRecords::Worker> back = records.worker(a);
    // A's fixture values are all still in place: the first name, the empty account number and no
    // photo.
    EXPECT_EQ(back->employee_fname, QStringLiteral("Juan"));
    EXPECT_EQ(back->account_number, QString());
    EXPECT_TRUE(back->emp_image.isEmpty());
}

// NOT VALID lets PostgreSQL add the constraint without checking existing rows while still
// enforcing it on new ones, so only the 100-byte photo of this insert is refused.
TEST_F(WorkerRecordsTest, SaveRefusedByTheServerLeavesNoWorkerAndNoOpenTransaction)
{
    // The checks and the lock run first; the insert is refused by the server.
    tdb.exec(QStringLiteral("ALTER TABLE jo_emplyee ADD CONSTRAINT photo_small CHECK "
                            "(length(emp_image) < 4) NOT VALID"));
    const int before = workerCount();
    WorkerRecords::Worker w =
        newWorker(QStringLiteral("JO-X"), QStringLiteral("Big"), QStringLiteral("Photo"));
    w.emp_image = QByteArray(100, 'x');
    EXPECT_THROW(records.save(w), DbError);
    EXPECT_FALSE(con.inTransaction());
    EXPECT_EQ(workerCount(), before);
    // The ID check finds nothing, so the rolled-back insert is not visible to later checks.
    EXPECT_FALSE(records.idNumberTaken(QStringLiteral("JO-X"), std::nullopt));
}

// A deployment order names B, so isDeployed is true for him and deleteWorker returns Deployed and
// keeps the row. A has no order and is deleted. Whether worker() still returns a value after the
// call tells a kept row from a deleted one.
TEST_F(WorkerRecordsTest, DeleteIsRefusedWhileADeploymentOrderNamesTheWorker)
{
    tdb.exec(QStringLiteral("INSERT INTO deployment_orders(deploymentid, jo_employeeid) VALUES "
                            "(1, :id)"),
             {{"id", b}});
    struct Case
    {
        qint64 id;
        bool deployed;
    };
    for (const Case c : {Case{a, false}, Case{b, true}}) {
        EXPECT_EQ(records.isDeployed(c.id), c.deployed);
        EXPECT_EQ(records.deleteWorker(c.id), c.deployed ? WorkerRecords::DeleteResult::Deployed
                                                         : WorkerRecords::DeleteResult::Deleted);
        EXPECT_EQ(records.worker(c.id).has_value(), c.deployed);
    }
}

// The office list of the worker form offers every office by name with its key; the form keeps
// the key (see WorkerFormTest), never looks the name up again.
TEST_F(WorkerRecordsTest, OfficeListOffersEveryOfficeWithItsKey)
{
    // The doubled quote escapes the apostrophe in SQL. The last two names differ only in case, so
    // each of them must come back with its own key.
    tdb.exec(QStringLiteral("INSERT INTO office(officeid, officename) VALUES (5, 'City "
                            "Treasurer''s Office'), (6, 'City Budget Office'), (7, 'CITY BUDGET "
                            "OFFICE')"));
    QStringList listed;
    for (const OfficeName &office : OfficeLibrary(con).officeNames())
        listed.append(QStringLiteral("%1 %2").arg(office.officeid).arg(office.officename));
    ASSERT_EQ(listed.size(), 3);
    // Only the last position is checked as sorted; the list is then sorted locally, because the
    // test fixes no order between the two case variants.
    EXPECT_EQ(listed.last(), QStringLiteral("5 City Treasurer's Office")) << "sorted by name";
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"5 City Treasurer's Office", "6 City Budget Office",
                                   "7 CITY BUDGET OFFICE"}))
        << "names that differ only in case keep their own keys";
}

// con is given dropAfterFirstCommit before the save. The save must still report success, exactly
// one row must carry the ID, and its key must equal the one returned.
TEST_F(WorkerRecordsTest, ASaveWhoseAnswerWasLostIsReportedAsSavedAndStoredOnce)
{
    dropAfterFirstCommit(con);
    const WorkerRecords::SaveResult result = records.save(
        newWorker(QStringLiteral("JO-LOST-1"), QStringLiteral("Lina"), QStringLiteral("Reyes")));
    EXPECT_TRUE(result.saved()) << "not reported as an ID number taken by itself";
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT count(*) FROM jo_emplyee WHERE jo_employee_id = "
                                        "'JO-LOST-1'"))
                  .toInt(),
              1);
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT jo_employeeid FROM jo_emplyee WHERE "
                                        "jo_employee_id = 'JO-LOST-1'"))
                  .toLongLong(),
              result.jo_employeeid);
}

// Each case changes one field of an otherwise valid worker. A refusal must throw InputError and
// leave the row count unchanged; an empty message means the save must succeed. Length counts
// characters, not UTF-16 units, so 50 of the wide character pass where 51 letters fail.
TEST_F(WorkerRecordsTest, SaveRefusesWhatTheColumnsCannotHoldBeforeWritingAnything)
{
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case
    {
        const char *what;
        std::function<void(WorkerRecords::Worker &)> change;
        const char *message; // empty: accepted
    };
    const Case cases[] = {
        {"51 letters of last name", [](auto &w) { w.employee_lname = QString(51, 'x'); },
         "The last name holds more than 50 characters."},
        {"50 wide characters are 50, not 100",
         [&](auto &w) { w.employee_lname = grin.repeated(50); }, ""},
        {"no first name", [](auto &w) { w.employee_fname = QStringLiteral("  "); },
         "The first name is required."},
        {"line break in a name", [](auto &w) { w.employee_fname = QStringLiteral("Ana\nMarie"); },
         "The first name holds a character"},
        {"NUL in the TIN", [](auto &w) { w.tin_no = QStringLiteral("12") + QChar(0); },
         "The TIN holds a character"},
        {"address lines", [](auto &w) { w.address = QStringLiteral("Purok 3\nBrgy. 5"); }, ""},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WorkerRecords::Worker w = newWorker(QStringLiteral("JO-CHECK-%1").arg(++n),
                                            QStringLiteral("Ana"), QStringLiteral("Lopez"));
        c.change(w);
        // Counted before the save, so a refusal can be shown to have added nothing.
        const int before = tdb.scalar(QStringLiteral("SELECT count(*) FROM jo_emplyee")).toInt();
        // An empty message string marks a case that must be accepted.
        if (*c.message == 0) {
            EXPECT_TRUE(records.save(w).saved());
            continue;
        }
        try {
            records.save(w);
            ADD_FAILURE() << "saved";
        } catch (const InputError &e) {
            // Only the start of the message is compared; any text after it is allowed.
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.message))) << e.what();
        }
        EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT count(*) FROM jo_emplyee")).toInt(), before);
    }
}

} // namespace
