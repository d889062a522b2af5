/*
 * Tests for recommending persons, covering the Recommenders service and the Temp_recomForms
 * screen. The fixture stores two persons, and a worker row names Cabrera through emp_recomid, so
 * only Abella is free to delete. Form tests fill the boxes with setText, pick grid rows by
 * emp_recomid and read rows back through stored(). Service tests call Recommenders directly,
 * including one on a connection prepared by dropAfterFirstCommit.
 */
#include "records/Recommenders.h"
#include "FaultHooks.h"
#include "ScreenFixture.h"
#include "records/Temp_recomForms.h"
#include "ui/Fields.h"

#include "QtPrinters.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Two recommending persons, one of them named by a worker; message boxes answered by the test.
class RecommenderForm : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Abella has no extension and Cabrera has "Jr."; the duplicate cases depend on that
        // difference.
        abella = addPerson("Marilou", "Dizon", "Abella", "", "City HRM Officer");
        cabrera = addPerson("Ernesto", "Lagman", "Cabrera", "Jr.", "City Engineer");
        // Juan Dela Cruz points at Cabrera, which is what makes deleting Cabrera refused.
        tdb.exec(QStringLiteral("INSERT INTO jo_emplyee(employee_fname, employee_lname, "
                                "emp_recomid) VALUES ('Juan', 'Dela Cruz', :r)"),
                 {{"r", cabrera}});
    }

    // RETURNING gives the new id straight from the insert.
    qint64 addPerson(const char *f, const char *m, const char *l, const char *e, const char *p)
    {
        return tdb
            .scalar(QStringLiteral("INSERT INTO emp_recommendation(emp_fname, emp_mname, "
                                   "emp_lname, emp_ext, emp_position) VALUES (:f, :m, :l, :e, "
                                   ":p) RETURNING emp_recomid"),
                    {{"f", f}, {"m", m}, {"l", l}, {"e", e}, {"p", p}})
            .toLongLong();
    }
    // Joins the five columns with '|'. concat_ws skips NULLs, so an empty extension shows as "||"
    // only when it is stored as empty text. A missing row gives an empty string, which tests read
    // as deleted.
    QString stored(qint64 id)
    {
        return tdb
            .scalar(QStringLiteral("SELECT concat_ws('|', emp_fname, emp_mname, emp_lname, "
                                   "emp_ext, emp_position) FROM emp_recommendation WHERE "
                                   "emp_recomid = :id"),
                    {{"id", id}})
            .toString();
    }
    int persons()
    {
        return tdb.scalar(QStringLiteral("SELECT count(*) FROM emp_recommendation")).toInt();
    }
    // Fills the boxes in the order first, middle, last, extension and position. A shorter list
    // leaves the remaining boxes untouched, so four parts leave the position empty.
    static void type(Temp_recomForms &form, const QStringList &parts)
    {
        QLineEdit *boxes[] = {form.firstName(), form.middleName(), form.lastName(),
                              form.extension(), form.position()};
        for (int i = 0; i < parts.size(); ++i)
            boxes[i]->setText(parts.at(i));
    }
    // Finds the row by its emp_recomid value rather than its position and selects column 1. It
    // records a failure when the person is not listed.
    static void select(Temp_recomForms &form, qint64 id)
    {
        auto *model = qobject_cast<QSqlQueryModel *>(form.grid()->model());
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->record(r).value("emp_recomid").toLongLong() == id) {
                form.grid()->setCurrentIndex(model->index(r, 1));
                return;
            }
        }
        ADD_FAILURE() << "person " << id << " is not listed";
    }
    // Both the first-name and extension boxes must carry a style sheet, which is how the form
    // marks a duplicate.
    static bool markedRed(Temp_recomForms &form)
    {
        return !form.firstName()->styleSheet().isEmpty() &&
               !form.extension()->styleSheet().isEmpty();
    }

    qint64 abella = 0, cabrera = 0;
};

TEST_F(RecommenderForm, DuplicateNamesDisableSaveWhileTyping)
{
    struct Case
    {
        const char *what;
        // Any non-zero value opens Abella for editing.
        qint64 editing; // 0: a new person
        QStringList names;
        bool duplicate;
    };
    // A duplicate needs all four name parts equal, ignoring case. Only the position box is left
    // empty by these cases. An extension that differs, including an empty one against "Jr.",
    // breaks the match.
    const Case cases[] = {
        {"same names, other letter case", 0, {"marilou", "DIZON", "abella", ""}, true},
        {"same names, another extension", 0, {"Marilou", "Dizon", "Abella", "Sr."}, false},
        {"no extension where the other has one", 0, {"Ernesto", "Lagman", "Cabrera", ""}, false},
        {"wildcards are letters", 0, {"%", "%", "%", "%"}, false},
        {"underscore is a letter", 0, {"M_rilou", "Dizon", "Abella", ""}, false},
        {"editing keeps its own names", 1, {"Marilou", "Dizon", "Abella", ""}, false},
        {"editing into another person", 1, {"Ernesto", "Lagman", "Cabrera", "Jr."}, true},
    };
    for (const Case &c : cases) {
        Temp_recomForms form(con, c.editing ? "edit" : "save", c.editing ? abella : 0);
        type(form, c.names);
        EXPECT_EQ(form.saveButton()->isEnabled(), !c.duplicate) << c.what;
        EXPECT_EQ(markedRed(form), c.duplicate) << c.what;
    }
}

TEST_F(RecommenderForm, SaveAsksThenAddsAndEmptiesTheForm)
{
    Temp_recomForms form(con, QStringLiteral("save"));
    type(form, {"Rosa", "O'Hara", "Villareal", "", "City Councilor"});
    // A search text is set before saving so the test can check that the save clears it.
    form.searchBox()->setText(QStringLiteral("vil"));

    answer = QMessageBox::No;
    form.save();
    EXPECT_EQ(persons(), 2);
    EXPECT_EQ(form.firstName()->text(), "Rosa") << "a No keeps what was typed";

    answer = QMessageBox::Yes;
    form.save();
    // Two boxes are recorded because both the No and the Yes save asked.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(1).text, "Are you sure you want to save?");
    EXPECT_EQ(shown.at(1).icon, QMessageBox::Question);
    EXPECT_TRUE(shown.at(1).caption.isEmpty());
    const qint64 rosa =
        tdb.scalar(QStringLiteral("SELECT max(emp_recomid) FROM emp_recommendation")).toLongLong();
    // The middle name keeps its apostrophe, and the empty extension is stored as empty text.
    EXPECT_EQ(stored(rosa), "Rosa|O'Hara|Villareal||City Councilor");
    for (QLineEdit *box : {form.firstName(), form.middleName(), form.lastName(), form.extension(),
                           form.position(), form.searchBox()})
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(form.status_all(), "save");
    // With the search cleared, the grid lists the fixture's two persons and Rosa.
    EXPECT_EQ(form.grid()->model()->rowCount(), 3) << "the list shows everyone again";
}

TEST_F(RecommenderForm, UpdateStaysOnTheSamePersonWithEmptyBoxes)
{
    Temp_recomForms form(con, QStringLiteral("save"));
    select(form, abella);
    // The double-click moves the form from "save" to "edit" and loads the selected person.
    emit form.grid()->doubleClicked(form.grid()->currentIndex());
    EXPECT_EQ(form.status_all(), "edit");
    EXPECT_EQ(form.saveButton()->text(), "Update");
    EXPECT_EQ(form.lastName()->text(), "Abella");
    EXPECT_EQ(form.position()->text(), "City HRM Officer");

    form.position()->setText(QStringLiteral("City Human Resource Management Officer"));
    form.save();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0).text, "Are you sure you want to update?");
    EXPECT_EQ(stored(abella), "Marilou|Dizon|Abella||City Human Resource Management Officer");
    EXPECT_EQ(stored(cabrera), "Ernesto|Lagman|Cabrera|Jr.|City Engineer");
    EXPECT_EQ(persons(), 2);
    // After an update the form stays in edit mode on the same id while its boxes are emptied.
    EXPECT_EQ(form.status_all(), "edit");
    EXPECT_EQ(form.empcomid(), abella);
    EXPECT_TRUE(form.lastName()->text().isEmpty());
}

TEST_F(RecommenderForm, OpensAPersonForEditingFromItsArguments)
{
    // The constructor's mode and id alone put the form in edit mode on Cabrera.
    Temp_recomForms form(con, QStringLiteral("edit"), cabrera);
    EXPECT_EQ(form.saveButton()->text(), "Update");
    EXPECT_EQ(form.firstName()->text(), "Ernesto");
    EXPECT_EQ(form.extension()->text(), "Jr.");
    EXPECT_TRUE(form.saveButton()->isEnabled());
}

TEST_F(RecommenderForm, DeletingAPersonThatWorkersNameIsRefused)
{
    struct Case
    {
        const char *what;
        qint64 *person;
        QMessageBox::StandardButton answer;
        bool remains;
        QList<QMessageBox::Icon> boxes;
    };
    // Deleting Cabrera warns and asks nothing. For Abella, the question decides, and only Yes
    // removes the row.
    Case cases[] = {
        {"named by a worker", &cabrera, QMessageBox::Yes, true, {QMessageBox::Warning}},
        {"answered No", &abella, QMessageBox::No, true, {QMessageBox::Question}},
        {"answered Yes", &abella, QMessageBox::Yes, false, {QMessageBox::Question}},
    };
    for (const Case &c : cases) {
        // Boxes are cleared for each case so the icons compare only that case's boxes.
        shown.clear();
        answer = c.answer;
        Temp_recomForms form(con, QStringLiteral("save"));
        select(form, *c.person);
        form.deleteSelected();
        EXPECT_EQ(stored(*c.person).isEmpty(), !c.remains) << c.what;
        QList<QMessageBox::Icon> icons;
        for (const Messages::Shown &s : shown) {
            icons.append(s.icon);
            EXPECT_TRUE(s.caption.isEmpty()) << c.what;
        }
        EXPECT_EQ(icons, c.boxes) << c.what;
        if (!shown.isEmpty() && shown.at(0).icon == QMessageBox::Warning) {
            EXPECT_EQ(shown.at(0).text, "Unable to Delete!");
        }
        if (!shown.isEmpty() && shown.at(0).icon == QMessageBox::Question) {
            EXPECT_EQ(shown.at(0).text, "Are you sure you want to delete?");
        }
    }
    // Checks across every case that no worker is left pointing at a deleted person.
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT count(*) FROM jo_emplyee j WHERE NOT EXISTS "
                                        "(SELECT 1 FROM emp_recommendation r WHERE r.emp_recomid "
                                        "= j.emp_recomid)"))
                  .toInt(),
              0)
        << "no worker points at a person that is gone";
}

TEST_F(RecommenderForm, DeleteChecksWorkersInTheSameStatement)
{
    // A worker saved with the person between the check and the delete still keeps it.
    Recommenders service(con);
    // Abella starts unreferenced, so a refusal below can only come from the check that remove()
    // makes itself.
    ASSERT_FALSE(service.isNamedByWorkers(abella));
    tdb.exec(QStringLiteral("UPDATE jo_emplyee SET emp_recomid = :r"), {{"r", abella}});
    EXPECT_EQ(service.remove(abella), Recommenders::DeleteResult::Referenced);
    EXPECT_FALSE(stored(abella).isEmpty());
    // After the update every worker names Abella, so Cabrera is free and is removed.
    EXPECT_EQ(service.remove(cabrera), Recommenders::DeleteResult::Deleted);
}

TEST_F(RecommenderForm, BoxesAreBoundedAndTheSearchFindsAnyNamePart)
{
    Temp_recomForms form(con, QStringLiteral("save"));
    // Each box's limit must equal the service's width for its column; the three name boxes share
    // one width.
    EXPECT_EQ(Fields::maxCodePoints(form.firstName()), Recommenders::Widths::name);
    EXPECT_EQ(Fields::maxCodePoints(form.middleName()), Recommenders::Widths::name);
    EXPECT_EQ(Fields::maxCodePoints(form.lastName()), Recommenders::Widths::name);
    EXPECT_EQ(Fields::maxCodePoints(form.extension()), Recommenders::Widths::ext);
    EXPECT_EQ(Fields::maxCodePoints(form.position()), Recommenders::Widths::position);
    // "agma" is only part of "Lagman", so the search has to match inside any name part.
    form.searchBox()->setText(QStringLiteral("agma")); // inside the middle name
    ASSERT_EQ(form.grid()->model()->rowCount(), 1);
    auto *model = qobject_cast<QSqlQueryModel *>(form.grid()->model());
    EXPECT_EQ(model->record(0).value("emp_recomid").toLongLong(), cabrera);
}

TEST_F(RecommenderForm, AnInsertWhoseAnswerWasLostIsStoredOnce)
{
    // The test expects the insert to be stored once, and insert() to return that row's id, even on
    // a connection prepared by dropAfterFirstCommit.
    dropAfterFirstCommit(con);
    Recommenders service(con);
    const qint64 id = service.insert({QStringLiteral("Rosa"), QString(), QStringLiteral("Lim"),
                                      QString(), QStringLiteral("Clerk")});
    EXPECT_EQ(tdb.scalar(QStringLiteral(
                             "SELECT count(*) FROM emp_recommendation WHERE emp_lname = 'Lim'"))
                  .toInt(),
              1);
    EXPECT_EQ(
        tdb.scalar(QStringLiteral("SELECT emp_recomid FROM emp_recommendation WHERE emp_lname = "
                                  "'Lim'"))
            .toLongLong(),
        id);
}

} // namespace
