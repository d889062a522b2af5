// Biometric ID enrolment: the deployed-today list, the proposals, the live test and the race.

#include "DevicesFixture.h"
#include "devices/BioEnrolment.h"
#include "devices/TBiometric_idForms.h"
#include "devices/TBiometric_idregFrames.h"
#include "ui/OfficePicker.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

namespace {

// Adds to DevicesFixture a way to read the enrolment grid as plain strings.
class EnrolmentTest : public DevicesFixture
{
protected:
    // "fullname|officename|jo_employee_bio" of each row.
    static QStringList listed(const TBiometric_idregFrames &frame)
    {
        QStringList rows;
        // Reads columns 2, 3 and 4 of the grid model; other columns are not compared.
        const QAbstractItemModel *m = frame.grid()->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            rows.append(m->index(r, 2).data().toString() + QLatin1Char('|') +
                        m->index(r, 3).data().toString() + QLatin1Char('|') +
                        m->index(r, 4).data().toString());
        }
        return rows;
    }
};

} // namespace

// The proposal is the lowest positive number no worker holds. Zero never counts as taken: {0, 0}
// and {2, 0, 3} both give 1, and {1, 2, 4} gives the gap at 3.
TEST_F(EnrolmentTest, ProposesTheLowestFreeNumber)
{
    struct Case
    {
        QList<qint64> inUse;
        qint64 proposal;
    } cases[] = {
        {{1, 2, 4}, 3}, {{1, 2, 3}, 4}, {{0, 0}, 1}, {{}, 1}, {{2, 0, 3}, 1},
    };
    for (const Case &c : cases) {
        // Clears the workers so each case sees only its own numbers.
        tdb.exec(QStringLiteral("DELETE FROM jo_emplyee"));
        for (qint64 bio : c.inUse)
            addWorker("Reyes", "Ana", bio);
        // On failure, the size of the inUse list tells which case broke.
        EXPECT_EQ(BioEnrolment(con).proposal(), c.proposal) << c.inUse.size();
    }
}

// Carl's deployment ended yesterday, so only Ana and Ben are listed. Ben is deployed to
// engineering but shown with his actual office, health.
TEST_F(EnrolmentTest, ListsWorkersDeployedTodayWithTheirActualOffice)
{
    const QDate today = QDate::currentDate();
    const qint64 engineering = addOffice("City Engineering Office");
    const qint64 health = addOffice("City Health Office");
    const qint64 ana = addWorker("Reyes", "Ana", 7);
    const qint64 ben = addWorker("Cruz", "Ben", 0, health); // works in health
    const qint64 carl = addWorker("Diaz", "Carl", 3);
    deploy(ana, engineering, today.addDays(-10), today.addDays(10));
    deploy(ben, engineering, today, today);
    deploy(carl, engineering, today.addDays(-30), today.addDays(-1)); // ended yesterday

    TBiometric_idregFrames frame(con);
    EXPECT_EQ(frame.categoryList()->currentText(), QStringLiteral("ALL EMPLOYEE'S"));
    EXPECT_EQ(frame.categoryList()->itemText(frame.categoryList()->count() - 1),
              QStringLiteral("ALL EMPLOYEE'S"));
    EXPECT_EQ(listed(frame), (QStringList{"CRUZ, BEN S. |City Health Office|0",
                                          "REYES, ANA S. |City Engineering Office|7"}));

    // Filtering by office goes by the office shown: Ben, deployed to engineering, appears only
    // under City Health Office.
    frame.categoryList()->setCurrentText(QStringLiteral("City Engineering Office"));
    EXPECT_EQ(listed(frame), QStringList{"REYES, ANA S. |City Engineering Office|7"});
    frame.categoryList()->setCurrentText(QStringLiteral("City Health Office"));
    EXPECT_EQ(listed(frame), QStringList{"CRUZ, BEN S. |City Health Office|0"});

    frame.categoryList()->setCurrentText(QStringLiteral("ALL EMPLOYEE'S"));
    frame.searchBox()->setText(QStringLiteral("an")); // the start of "Ana", not inside "Cruz"
    EXPECT_EQ(listed(frame), QStringList{"REYES, ANA S. |City Engineering Office|7"});
}

// Ben holds 9, so typing 9 disables Update. Ana's own 7, the shared 0 and the unused 12 all leave
// it enabled.
TEST_F(EnrolmentTest, LiveTestSharesZeroAndKeepsTheWorkersOwnNumber)
{
    const qint64 ana = addWorker("Reyes", "Ana", 7);
    addWorker("Cruz", "Ben", 9);
    addWorker("Diaz", "Carl", 0);
    TBiometric_idForms form(con, ana, QStringLiteral("REYES, ANA S. "), 7);
    EXPECT_EQ(form.bioBox()->text(), QStringLiteral("7"));
    struct Case
    {
        const char *typed;
        bool enabled;
    } cases[] = {{"7", true}, {"9", false}, {"0", true}, {"12", true}};
    for (const Case &c : cases) {
        form.bioBox()->setText(QLatin1String(c.typed));
        EXPECT_EQ(form.updateButton()->isEnabled(), c.enabled) << c.typed;
    }
    // An emptied box reads as 0.
    form.bioBox()->clear();
    EXPECT_EQ(form.bioBox()->text(), QStringLiteral("0"));

    // With 7 and 9 taken, checking the box fills in the lowest free number, 1. Unchecking it gives
    // 0, not Ana's earlier 7.
    form.checkAvailable()->setChecked(true);
    EXPECT_EQ(form.bioBox()->text(), QStringLiteral("1"));
    form.checkAvailable()->setChecked(false);
    EXPECT_EQ(form.bioBox()->text(), QStringLiteral("0"));
}

// The form checks the number again when storing, so a number that was free when proposed but taken
// before Update is refused.
TEST_F(EnrolmentTest, UpdateRefusesANumberTakenMeanwhile)
{
    const qint64 ana = addWorker("Reyes", "Ana", 0);
    const qint64 ben = addWorker("Cruz", "Ben", 0);
    TBiometric_idForms form(con, ana, QStringLiteral("REYES, ANA S. "), 0);
    form.checkAvailable()->setChecked(true);
    ASSERT_EQ(form.bioBox()->text(), QStringLiteral("1"));
    ASSERT_TRUE(form.updateButton()->isEnabled());
    // Another clerk gives 1 to Ben before Ana's form is stored.
    EXPECT_EQ(BioEnrolment(con).update(ben, 1), BioEnrolment::Result::Updated);
    // Ben already holds 1, so this store is refused with the message below and Ana's row stays at
    // 0.
    form.update();
    EXPECT_EQ(shownTexts(), QStringList{"This Biometric ID was just given to another employee. "
                                        "Please choose another."});
    EXPECT_FALSE(form.updateButton()->isEnabled());
    EXPECT_EQ(
        scalar("SELECT jo_employee_bio FROM jo_emplyee WHERE jo_employeeid = :id", {{"id", ana}})
            .toLongLong(),
        0);
    // Zero stays shareable, and the partial unique index holds the rule for any other writer.
    EXPECT_EQ(BioEnrolment(con).update(ana, 0), BioEnrolment::Result::Updated);
    // A raw query on the test connection skips BioEnrolment. Setting every row to 1 would give Ana
    // and Ben the same number, so the database itself rejects it.
    QSqlQuery q(tdb.db());
    EXPECT_FALSE(q.exec(QStringLiteral("UPDATE jo_emplyee SET jo_employee_bio = 1")));
}
