/*
 * Tests the job-order worker form in its "save" and "edit" modes, together with the worker list
 * frame and the recommender search, against rows that SetUp adds: two offices, two recommenders
 * and three workers. Text is entered through real key events by type(), so the form's live checks
 * run as they would for a clerk, and isRed reads a red mark from any style sheet. Questions and
 * warnings go into the fixture's shown list and get answer as their reply. Database effects are
 * read back through tdb, mostly with count(). The last test counts server round trips per action.
 */
#include "records/RecommenderSearch.h"
#include "records/TJOWorker_listsFrame.h"
#include "records/Tbasic_infoForms.h"
#include "records/WorkerBoxes.h"
#include "records/WorkerPhotoBox.h"
#include "ui/DateBox.h"
#include "ui/OfficePicker.h"

#include "QtPrinters.h"
#include "ScreenFixture.h"
#include "ui/AppState.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Any non-empty style sheet counts as red; the colour itself is not inspected.
bool isRed(const QWidget *box)
{
    return !box->styleSheet().isEmpty();
}

// Clearing with select-all and Delete, then typing, goes through key events, so QLineEdit emits
// textEdited and the form's checks react; setText would not emit textEdited. An empty text leaves
// the box cleared.
void type(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

class WorkerFormTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Office 5 is given to every worker that insert() adds. The doubled quote in office 6
        // escapes the apostrophe in SQL.
        tdb.exec(QStringLiteral("INSERT INTO office(officeid, officename) VALUES (5, 'City "
                                "Budget Office'), (6, 'City Treasurer''s Office')"));
        tdb.exec(QStringLiteral("INSERT INTO emp_recommendation(emp_recomid, emp_fname, "
                                "emp_mname, emp_lname, emp_ext) VALUES (31, 'Rosa', 'Lim', "
                                "'Abad', ''), (32, 'Carlos', 'M', 'Abaya', '')"));
        // Worker a has clock number 7 and a full name with an extension. Worker b and the third
        // worker both have clock number 0, which the "clock number 0 repeats" case relies on to
        // show that 0 is never reported as taken.
        a = insert("JO-1", 7, "Juan", "Santos", "Dela Cruz", "Jr.");
        b = insert("JO-2", 0, "Maria", "", "Reyes", "");
        insert("JO-3", 0, "Pedro", "Lim", "Tan", "");
    }

    // Inserts one worker with office 5, gender Male and recommender 31 fixed, and returns the
    // generated jo_employeeid. EXPECT_TRUE is used because ASSERT_ macros cannot be used in a
    // function that returns a value.
    qint64 insert(const char *id, qint64 bio, const char *f, const char *m, const char *l,
                  const char *e)
    {
        QSqlQuery q(tdb.db());
        q.prepare(QStringLiteral("INSERT INTO jo_emplyee(jo_employee_id, jo_employee_bio, "
                                 "officeid, employee_fname, employee_mname, employee_lname, "
                                 "employee_ext, gender, emp_recomid) VALUES (:id, :bio, 5, :f, "
                                 ":m, :l, :e, 'Male', 31) RETURNING jo_employeeid"));
        q.bindValue(QStringLiteral(":id"), QString::fromUtf8(id));
        q.bindValue(QStringLiteral(":bio"), bio);
        q.bindValue(QStringLiteral(":f"), QString::fromUtf8(f));
        q.bindValue(QStringLiteral(":m"), QString::fromUtf8(m));
        q.bindValue(QStringLiteral(":l"), QString::fromUtf8(l));
        q.bindValue(QStringLiteral(":e"), QString::fromUtf8(e));
        EXPECT_TRUE(q.exec() && q.next());
        return q.value(0).toLongLong();
    }

    // where is appended to the SQL as written, and values bind its named placeholders;
    // count("true") counts every worker.
    int count(const QString &where, const QVariantMap &values = {}) const
    {
        return tdb.scalar(QStringLiteral("SELECT count(*) FROM jo_emplyee WHERE ") + where, values)
            .toInt();
    }

    // Collects the texts of the recorded messages in the order they were shown, so a test can
    // compare the whole sequence at once.
    QStringList texts() const
    {
        QStringList list;
        for (const Messages::Shown &s : shown)
            list.append(s.text);
        return list;
    }

    qint64 a = 0;
    qint64 b = 0;
};

struct LiveCase
{
    const char *what;
    bool edit;                  // edit worker A, else a new worker
    QStringList id, bio, names; // typed; an empty list leaves the box alone
    // The red state expected for the ID box, the clock-number box and all four name boxes; Save is
    // expected to be enabled only when none of them is red.
    bool idRed, bioRed, namesRed;
};

TEST_F(WorkerFormTest, TakenValuesTurnTheirBoxesRedAndDisableSave)
{
    const QStringList juan{"Juan", "Santos", "Dela Cruz", "Jr."};
    // "jo-1" is still taken, so the ID check ignores letter case. In edit mode worker a's own ID,
    // clock number and name are not red, because the worker's own row is left out of the checks;
    // b's ID or name is still red.
    const LiveCase cases[] = {
        {"taken ID", false, {"jo-1"}, {}, {}, true, false, false},
        {"free ID", false, {"JO-4"}, {}, {}, false, false, false},
        {"taken clock number", false, {}, {"7"}, {}, false, true, false},
        {"clock number 0 repeats", false, {}, {"0"}, {}, false, false, false},
        {"taken name", false, {}, {}, juan, false, false, true},
        {"own values in edit", true, {"JO-1"}, {"7"}, juan, false, false, false},
        {"other's ID in edit", true, {"JO-2"}, {}, {}, true, false, false},
        {"other's name in edit", true, {}, {}, {"Maria", "", "Reyes", ""}, false, false, true},
    };
    for (const LiveCase &c : cases) {
        // A fresh form for each case, so typing from one case never carries over into the next.
        Tbasic_infoForms form(con, c.edit ? QStringLiteral("edit") : QStringLiteral("save"), a);
        const WorkerBoxes::Boxes &boxes = form.boxes()->boxes();
        if (!c.id.isEmpty())
            type(boxes.idNumber, c.id.first());
        if (!c.bio.isEmpty())
            type(boxes.bioNumber, c.bio.first());
        // Same order as the names in LiveCase: first, middle, last, extension.
        QLineEdit *names[] = {boxes.firstName, boxes.middleName, boxes.lastName, boxes.extName};
        for (int i = 0; i < c.names.size(); ++i)
            type(names[i], c.names.at(i));
        EXPECT_EQ(isRed(boxes.idNumber), c.idRed) << c.what;
        EXPECT_EQ(isRed(boxes.bioNumber), c.bioRed) << c.what;
        for (QLineEdit *name : names)
            EXPECT_EQ(isRed(name), c.namesRed) << c.what;
        EXPECT_EQ(form.saveButton()->isEnabled(), !(c.idRed || c.bioRed || c.namesRed)) << c.what;
    }
}

// The ID is taken while the names are free, so a later passing check must not clear an earlier
// failure.
TEST_F(WorkerFormTest, SaveStaysDisabledWhileAnyCheckFailsNotOnlyTheLastOne)
{
    Tbasic_infoForms form(con, QStringLiteral("save"));
    const WorkerBoxes::Boxes &boxes = form.boxes()->boxes();
    type(boxes.idNumber, QStringLiteral("JO-2"));
    type(boxes.firstName, QStringLiteral("Nobody"));
    type(boxes.lastName, QStringLiteral("Else"));
    EXPECT_FALSE(form.saveButton()->isEnabled()) << "the ID number is still taken";
    // save() is called directly, past the disabled button, and must still write nothing.
    form.save();
    EXPECT_EQ(count(QStringLiteral("employee_fname = 'Nobody'")), 0);
    type(boxes.idNumber, QStringLiteral("JO-9"));
    EXPECT_TRUE(form.saveButton()->isEnabled());

    // An emptied clock number goes back to 0.
    type(boxes.bioNumber, QString());
    EXPECT_EQ(boxes.bioNumber->text(), QStringLiteral("0"));
}

TEST_F(WorkerFormTest, DatesAreRealDatesOrEmpty)
{
    Tbasic_infoForms form(con, QStringLiteral("save"));
    DateBox *birth = form.boxes()->boxes().birthDate;
    struct Case
    {
        const char *typed;
        bool valid;
        QDate date;
    };
    // Digits are typed as month, day, year. February 30 and month 13 are refused, February 29 of
    // the leap year 2024 is accepted, four digits leave the date incomplete, and an empty box is
    // valid with a null date.
    const Case cases[] = {{"02302024", false, {}},
                          {"02292024", true, QDate(2024, 2, 29)},
                          {"13012020", false, {}},
                          {"0101", false, {}},
                          {"", true, {}}};
    for (const Case &c : cases) {
        // home(false) moves the cursor to the start without selecting, so the digits fill the
        // input mask from its first position.
        birth->edit()->clear();
        birth->edit()->home(false);
        QTest::keyClicks(birth->edit(), QString::fromLatin1(c.typed));
        EXPECT_EQ(birth->isValid(), c.valid) << c.typed;
        EXPECT_EQ(birth->value(), c.date) << c.typed;
        EXPECT_EQ(isRed(birth->edit()), !c.valid) << c.typed;
        EXPECT_EQ(form.saveButton()->isEnabled(), c.valid) << c.typed;
    }
}

struct NewWorkerCase
{
    const char *office;
    qint64 officeid;
    bool officeRed;
};

TEST_F(WorkerFormTest, NewWorkerGetsTheOfficeTypedInTheFormOrNone)
{
    // An empty office gives 0 and no red mark, and a lower-case name matches office 5. An unknown
    // name turns red, and the saved officeid is expected to read back as 0.
    const NewWorkerCase cases[] = {
        {"", 0, false}, {"city budget office", 5, false}, {"No Such Office", 0, true}};
    int n = 0;
    for (const NewWorkerCase &c : cases) {
        Tbasic_infoForms form(con, QStringLiteral("save"));
        const WorkerBoxes::Boxes &boxes = form.boxes()->boxes();
        // Each case gets its own ID and last name, so rows saved by earlier cases never make later
        // ones taken.
        const QString id = QStringLiteral("NEW-%1").arg(++n);
        boxes.office->setEditText(QString::fromLatin1(c.office));
        EXPECT_EQ(isRed(boxes.office->lineEdit()), c.officeRed) << c.office;
        type(boxes.idNumber, id);
        type(boxes.firstName, QStringLiteral("Ana"));
        type(boxes.lastName, QStringLiteral("Bautista %1").arg(n));
        QTest::mouseClick(form.saveButton(), Qt::LeftButton);
        EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT officeid FROM jo_emplyee WHERE "
                                            "jo_employee_id = :id"),
                             {{"id", id}})
                      .toLongLong(),
                  c.officeid)
            << c.office;
    }
}

// Two offices whose names differ only in letter case: the form keeps the worker's own office
// by its key, and a name picked from the list gives that office's key.
TEST_F(WorkerFormTest, OfficeIsKeptByItsKeyNotLookedUpByName)
{
    // Office 8's name differs from office 5's only in letter case. The form must load and save
    // worker a with key 8, and picking the exact-case entry must switch the key to 5.
    tdb.exec(QStringLiteral("INSERT INTO office(officeid, officename) VALUES (8, 'CITY BUDGET "
                            "OFFICE')"));
    tdb.exec(QStringLiteral("UPDATE jo_emplyee SET officeid = 8 WHERE jo_employeeid = :id"),
             {{"id", a}});
    Tbasic_infoForms form(con, QStringLiteral("edit"), a);
    EXPECT_EQ(form.officeId(), 8);
    form.saveButton()->click();
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT officeid FROM jo_emplyee WHERE jo_employeeid = "
                                        ":id"),
                         {{"id", a}})
                  .toLongLong(),
              8);
    OfficePicker *office = form.boxes()->boxes().office;
    office->setCurrentIndex(office->findText(QStringLiteral("City Budget Office"),
                                             Qt::MatchExactly | Qt::MatchCaseSensitive));
    EXPECT_EQ(form.officeId(), 5);
}

TEST_F(WorkerFormTest, SavedNewWorkerHasTheDefaultPictureAndTheFormIsReadyForTheNext)
{
    ASSERT_FALSE(WorkerPhotoBox::defaultPictureBytes(true).isEmpty())
        << "DefaultImages/male.jpg beside the test program or built in";
    Tbasic_infoForms form(con, QStringLiteral("save"));
    const WorkerBoxes::Boxes &boxes = form.boxes()->boxes();
    type(boxes.idNumber, QStringLiteral("JO-10"));
    type(boxes.firstName, QStringLiteral("Lito"));
    type(boxes.lastName, QStringLiteral("Ramos"));
    type(boxes.bioNumber, QStringLiteral("12"));
    type(boxes.accountNumber, QStringLiteral("91234567801")); // the eleventh digit is refused
    // Index 1 of the civil status list is expected to be saved as "Married".
    boxes.civilStatus->setCurrentIndex(1);
    // Sets the recommender's id and shown text directly, without going through the search popup.
    boxes.recommender->setRecommender(31, QStringLiteral("ROSA L. ABAD "));
    // Shown so that the test can check afterwards that saving a new worker does not close the
    // form.
    form.show();
    QTest::mouseClick(form.saveButton(), Qt::LeftButton);

    EXPECT_EQ(texts(), QStringList{QStringLiteral("Are you sure you want to save?")});
    QSqlQuery q(tdb.db());
    q.exec(QStringLiteral("SELECT emp_image, account_number, jo_employee_bio, emp_recomid, "
                          "civil_status FROM jo_emplyee WHERE jo_employee_id = 'JO-10'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toByteArray(), WorkerPhotoBox::defaultPictureBytes(true));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("3456789120"));
    EXPECT_EQ(q.value(2).toLongLong(), 12);
    EXPECT_EQ(q.value(3).toLongLong(), 31);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("Married"));

    EXPECT_TRUE(form.isVisible()) << "stays open for the next worker";
    EXPECT_TRUE(boxes.idNumber->text().isEmpty());
    EXPECT_TRUE(boxes.firstName->text().isEmpty());
    // After saving, every box is reset: the clock number goes back to 0, the recommender to none
    // and the photo to the default.
    EXPECT_EQ(boxes.bioNumber->text(), QStringLiteral("0"));
    EXPECT_EQ(boxes.civilStatus->currentIndex(), 0);
    EXPECT_EQ(boxes.recommender->recomid(), 0);
    EXPECT_TRUE(boxes.photo->isDefault());
}

struct RefusedCase
{
    const char *what;
    const char *id, *first, *last;
    QMessageBox::StandardButton answer;
    bool asked;
};

TEST_F(WorkerFormTest, NoAnswerOrMissingRequiredValueWritesNothing)
{
    // Answering No is the only case that reaches the question. A missing ID, a first name of only
    // spaces or a missing last name is refused before anything is asked.
    const RefusedCase cases[] = {
        {"answered No", "JO-20", "Ana", "Cruz", QMessageBox::No, true},
        {"no ID number", "", "Ana", "Cruz", QMessageBox::Yes, false},
        {"only spaces as first name", "JO-21", "   ", "Cruz", QMessageBox::Yes, false},
        {"no last name", "JO-22", "Ana", "", QMessageBox::Yes, false},
    };
    // The worker total before and after the loop must match, so no case added a row.
    const int before = count(QStringLiteral("true"));
    for (const RefusedCase &c : cases) {
        // The message list is cleared and the reply set before each form, so the count checked
        // below belongs to this case alone.
        shown.clear();
        answer = c.answer;
        Tbasic_infoForms form(con, QStringLiteral("save"));
        const WorkerBoxes::Boxes &boxes = form.boxes()->boxes();
        type(boxes.idNumber, QString::fromLatin1(c.id));
        type(boxes.firstName, QString::fromLatin1(c.first));
        type(boxes.lastName, QString::fromLatin1(c.last));
        form.save();
        EXPECT_EQ(shown.size(), c.asked ? 1 : 0) << c.what;
    }
    EXPECT_EQ(count(QStringLiteral("true")), before);
}

TEST_F(WorkerFormTest, PhotoThatCannotBeReadIsReportedAndNothingIsSaved)
{
    QTemporaryDir dir;
    const QString notAPicture = dir.filePath(QStringLiteral("notes.jpg"));
    const QString picture = dir.filePath(QStringLiteral("me.jpg"));
    {
        QFile f(notAPicture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file has a picture extension but holds plain text, so the check must read the
        // content and not only the name.
        f.write("plain text, not a picture");
    }
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(picture, "JPG"));

    Tbasic_infoForms form(con, QStringLiteral("save"));
    const WorkerBoxes::Boxes &boxes = form.boxes()->boxes();
    // Refused with a single warning, and the photo box keeps its default picture.
    EXPECT_FALSE(boxes.photo->chooseFile(notAPicture));
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.value(0).icon, QMessageBox::Warning);
    EXPECT_TRUE(boxes.photo->isDefault()) << "the refused file is not taken";

    // Female: a default picture follows the gender, a chosen photo does not.
    boxes.gender->setCurrentIndex(1);
    EXPECT_TRUE(boxes.photo->imagePath().endsWith(QStringLiteral("/DefaultImages/female.jpg")));
    ASSERT_TRUE(boxes.photo->chooseFile(picture));
    // Switching back to male keeps the chosen file, because only a default picture follows the
    // gender.
    boxes.gender->setCurrentIndex(0);
    EXPECT_EQ(boxes.photo->imagePath(), picture);

    // The chosen file is gone by the time "Save" is pressed.
    QFile::remove(picture);
    shown.clear();
    type(boxes.idNumber, QStringLiteral("JO-30"));
    type(boxes.firstName, QStringLiteral("Ana"));
    type(boxes.lastName, QStringLiteral("Cruz"));
    form.save();
    ASSERT_EQ(shown.size(), 1) << "reported, and not even asked";
    EXPECT_EQ(shown.first().icon, QMessageBox::Critical);
    EXPECT_TRUE(shown.first().text.contains(picture));
    EXPECT_EQ(count(QStringLiteral("jo_employee_id = 'JO-30'")), 0);
}

TEST_F(WorkerFormTest, EditedWorkerIsUpdatedAndTheFormCloses)
{
    // emp_image holds bytes that are not a picture; the form must keep them on save instead of
    // putting in a default. The birth date is set to check that it loads.
    tdb.exec(QStringLiteral("UPDATE jo_emplyee SET emp_image = 'stored photo', birthdate = "
                            "'1988-07-04' WHERE jo_employeeid = :id"),
             {{"id", a}});
    // Created on the heap with WA_DeleteOnClose, because an update closes the form. The QPointer
    // becomes null if the form was deleted, and delete on the resulting null pointer does nothing.
    auto *form = new Tbasic_infoForms(con, QStringLiteral("edit"), a);
    QPointer<Tbasic_infoForms> alive(form);
    form->setAttribute(Qt::WA_DeleteOnClose);
    const WorkerBoxes::Boxes &boxes = form->boxes()->boxes();
    EXPECT_EQ(boxes.office->currentText(), QStringLiteral("City Budget Office"));
    EXPECT_EQ(boxes.recommender->box()->text(), QStringLiteral("ROSA L. ABAD "));
    EXPECT_EQ(boxes.birthDate->value(), QDate(1988, 7, 4));
    EXPECT_FALSE(boxes.photo->isDefault());
    boxes.gender->setCurrentIndex(1);
    EXPECT_FALSE(boxes.photo->isDefault()) << "a stored photo is not replaced by a default";
    type(boxes.contactNo, QStringLiteral("0917 555 0101"));
    form->show();
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    // Closing a widget with WA_DeleteOnClose schedules deleteLater, so the event loop has to run
    // before the deletion can be observed.
    QApplication::processEvents();

    EXPECT_EQ(texts(), QStringList{QStringLiteral("Are you sure you want to update?")});
    EXPECT_TRUE(alive.isNull() || !alive->isVisible()) << "closed";
    delete alive.data();
    QSqlQuery q(tdb.db());
    q.exec(QStringLiteral("SELECT contact_no, officeid, gender, emp_image, emp_recomid FROM "
                          "jo_emplyee WHERE jo_employeeid = ") +
           QString::number(a));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("0917 555 0101"));
    EXPECT_EQ(q.value(1).toLongLong(), 5) << "his office, not the one picked elsewhere";
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("Female"));
    EXPECT_EQ(q.value(3).toByteArray(), QByteArray("stored photo"));
    EXPECT_EQ(q.value(4).toLongLong(), 31);
}

TEST_F(WorkerFormTest, RecommenderIsChosenFromTheDropDownAndTypingDropsTheChoice)
{
    Tbasic_infoForms form(con, QStringLiteral("save"));
    form.show();
    RecommenderSearch *search = form.boxes()->boxes().recommender;
    // Only "Rosa Lim Abad" contains "abad"; "Abaya" does not, so exactly one row is offered.
    QTest::keyClicks(search->box(), QStringLiteral("abad"));
    ASSERT_TRUE(search->popup()->isVisible());
    EXPECT_EQ(search->popup()->model()->rowCount(), 1);
    search->choose(0);
    EXPECT_FALSE(search->popup()->isVisible());
    EXPECT_EQ(search->recomid(), 31);
    EXPECT_EQ(search->box()->text(), QStringLiteral("ROSA L. ABAD "));

    // keyClicks appends to the shown name, so the box no longer shows the chosen person and the
    // choice is dropped.
    QTest::keyClicks(search->box(), QStringLiteral("zzz"));
    EXPECT_FALSE(search->popup()->isVisible()) << "no match, no list";
    EXPECT_EQ(search->recomid(), 0) << "the box no longer shows the chosen person";
}

// Runs an action that might open a modal dialog; a dialog that opens is closed at once and
// reported.
// The ID number shown by the worker form that the action opened; none when it opened none.
std::optional<QString> openedWorker(const std::function<void()> &action)
{
    // A 10 ms repeating timer fires inside the modal dialog's own event loop while action()
    // blocks. It records the worker form's ID text, or an empty string for any other modal widget,
    // and then closes that widget. The result stays empty when no modal widget appears.
    std::optional<QString> shown;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&shown] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            if (auto *form = qobject_cast<Tbasic_infoForms *>(modal))
                shown = form->boxes()->boxes().idNumber->text();
            else
                shown = QString();
            modal->close();
        }
    });
    guard.start(10);
    action();
    return shown;
}

// Finds the worker's row by its jo_employeeid value, because the list order is not asserted. It
// then calls showSelected so that the detail boxes are filled.
void selectWorker(TJOWorker_listsFrame &frame, qint64 id)
{
    auto *model = qobject_cast<QSqlQueryModel *>(frame.grid()->model());
    const int column = model->record().indexOf(QStringLiteral("jo_employeeid"));
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, column).data().toLongLong() == id) {
            frame.grid()->setCurrentIndex(model->index(row, 1));
            frame.showSelected();
            return;
        }
    }
    // FAIL() records the failure and returns from this void helper; the test then goes on with
    // nothing selected.
    FAIL() << "worker " << id << " not in the list";
}

TEST_F(WorkerFormTest, ListFrameShowsTheSelectedWorkerAndUpdateNeedsASelection)
{
    TJOWorker_listsFrame frame(con);
    EXPECT_EQ(frame.grid()->model()->rowCount(), 3);
    // An empty optional converts to false, so this passes only when no dialog opened.
    EXPECT_FALSE(openedWorker([&] { frame.updateWorker(); })) << "no row selected";

    selectWorker(frame, a);
    const WorkerBoxes::Boxes &details = frame.details()->boxes();
    EXPECT_EQ(details.idNumber->text(), QStringLiteral("JO-1"));
    EXPECT_EQ(details.office->currentText(), QStringLiteral("City Budget Office"));
    EXPECT_TRUE(details.idNumber->isReadOnly());
    EXPECT_EQ(openedWorker([&] { frame.updateWorker(); }), QStringLiteral("JO-1"))
        << "the form shows the worker selected in the list";

    frame.searchBox()->setText(QStringLiteral("reyes"));
    EXPECT_EQ(frame.grid()->model()->rowCount(), 1);
    // The list shows names as "LAST, FIRST" followed by the middle initial and extension; Maria
    // has neither, which leaves the two trailing spaces.
    EXPECT_EQ(frame.grid()->model()->index(0, 1).data().toString(),
              QStringLiteral("REYES, MARIA  "));
}

TEST_F(WorkerFormTest, DeletingADeployedWorkerIsRefused)
{
    // A deployment line that points at worker a is what makes deleting a refused.
    tdb.exec(QStringLiteral("INSERT INTO deployment_orders(deploymentid, jo_employeeid) VALUES "
                            "(1, :id)"),
             {{"id", a}});
    TJOWorker_listsFrame frame(con);
    selectWorker(frame, a);
    frame.deleteWorker();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QStringLiteral("Unable to Delete!"));
    EXPECT_EQ(shown.first().icon, QMessageBox::Warning);
    EXPECT_TRUE(shown.first().caption.isEmpty());
    EXPECT_EQ(count(QStringLiteral("jo_employeeid = :id"), {{"id", a}}), 1);

    shown.clear();
    selectWorker(frame, b);
    frame.deleteWorker();
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Are you sure you want to delete \"REYES, "
                                                  "MARIA  \"?")});
    EXPECT_EQ(count(QStringLiteral("jo_employeeid = :id"), {{"id", b}}), 0);
    // Only worker b is gone: two of the three rows from SetUp remain.
    EXPECT_EQ(frame.grid()->model()->rowCount(), 2);
}

// What each action costs a clerk 20 ms from the server: round trips, BEGIN and COMMIT included
// (each statement's first PREPARE on the connection is not counted, so each action runs once
// before it is measured).
TEST_F(WorkerFormTest, ActionsOfTheWorkerScreensStayWithinFiveRoundTrips)
{
    // Each action runs twice and only the second run is counted, so one-time statement preparation
    // is left out of the figure.
    const auto cost = [&](const std::function<void()> &action) {
        action(); // prepares
        const int before = con.roundTrips();
        action();
        return con.roundTrips() - before;
    };
    // Replying No here keeps any question during the open measurement from writing.
    Messages::setResponder([](const Messages::Shown &) { return QMessageBox::No; });
    const int open = cost([&] { Tbasic_infoForms form(con, QStringLiteral("edit"), a); });
    int save = 0;
    {
        Tbasic_infoForms form(con, QStringLiteral("edit"), a);
        // Yes, so that the measured save really writes the update.
        Messages::setResponder([](const Messages::Shown &) { return QMessageBox::Yes; });
        save = cost([&] { form.saveButton()->click(); });
    }
    TJOWorker_listsFrame frame(con);
    // Two selections are measured together and halved to give the cost of one.
    const int pick = cost([&] {
                         selectWorker(frame, a);
                         selectWorker(frame, b);
                     }) /
                     2;
    std::printf("round trips: worker form open %d, save %d, list select %d\n", open, save, pick);
    EXPECT_LE(open, 5);
    EXPECT_LE(save, 5);
    EXPECT_LE(pick, 5);
}

} // namespace
