/*
 * Tests for the office records, covering both the OfficeLibrary queries and the two screens built
 * on them: the TOffice_forms form and the TOfficeFramelist list. The library tests check duplicate
 * checks, saving, reading, the main office choices and deletion that is refused while other
 * records name an office. Each test starts from the fixture's three offices and drives the library
 * or the widgets directly, then reads the database back through tdb. Tests set the fixture's
 * answer before each save or delete and afterwards read the boxes recorded in shown. Tests that
 * open a modal form queue their checks on a zero-delay timer before the call that opens it.
 */
#include "records/OfficeLibrary.h"
#include "ScreenFixture.h"
#include "records/TOfficeFramelist.h"
#include "records/TOffice_assignmentFrames.h"
#include "records/TOffice_forms.h"
#include "ui/AppState.h"
#include "ui/Messages.h"
#include "ui/ScreenRegistry.h"

#include "QtPrinters.h"
#include "ui/OfficePicker.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A fresh database with three offices, the program's connection on it with every named query,
// and message boxes answered by the test.
class Offices : public ScreenFixture
{
protected:
    // The base SetUp runs first so the database and connection exist before any insert. The budget
    // office's type is stored in lower case and the day care unit names CHO as its main office;
    // later cases rely on both.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        health = addOffice("City Health Office", "CHO", "Department", "", "4411");
        budget = addOffice("City Budget Office", "CBO", "department", "", "1071");
        daycare = addOffice("Day Care Services Unit", "DCSU", "Unit", "CHO", "4411-01");
    }

    // Returns the highest officeid after the insert, which is the new row's id as long as ids grow
    // with each insert.
    qint64 addOffice(const char *name, const char *shortname, const char *type, const char *main,
                     const char *code)
    {
        tdb.exec(QStringLiteral("INSERT INTO office(officename, shortname, office_type, "
                                "main_office, office_code) VALUES (:n, :s, :t, :m, :c)"),
                 {{"n", name}, {"s", shortname}, {"t", type}, {"m", main}, {"c", code}});
        return tdb.scalar(QStringLiteral("SELECT max(officeid) FROM office")).toLongLong();
    }
    // Counts exact, case-sensitive name matches; tests use it to tell whether a save reached the
    // table.
    int officesNamed(const QString &name)
    {
        return tdb
            .scalar(QStringLiteral("SELECT count(*) FROM office WHERE officename = :n"),
                    {{"n", name}})
            .toInt();
    }
    // Keeps only the question boxes, so last() gives the most recent confirmation text. Tests call
    // it only after a step that asks.
    QStringList questions() const
    {
        QStringList texts;
        for (const Messages::Shown &s : shown) {
            if (s.icon == QMessageBox::Question)
                texts.append(s.text);
        }
        return texts;
    }

    // The library under test works on the same connection as the screens, so rows either one
    // writes are seen by the other.
    OfficeLibrary offices{con};
    // Filled by SetUp with the ids of the three offices.
    qint64 health = 0, budget = 0, daycare = 0;
};

// A new office counts as a duplicate only when one existing office matches both the name and the
// short name, ignoring case. For example, "city health office" with "cho" matches the health
// office. Pairing the budget office's name with the health office's short name does not, because
// the two values belong to different rows.
TEST_F(Offices, NewOfficeIsADuplicateByNameAndShortNameIgnoringCase)
{
    struct Case
    {
        const char *name;
        const char *shortname;
        bool duplicate;
    };
    // Trailing spaces and part names do not match. "%" and "_" must be compared as plain
    // characters, not as LIKE wildcards.
    const Case cases[] = {
        {"City Health Office", "CHO", true},
        {"city health office", "cho", true},
        {"City Health Office", "CHO2", false}, // same name, other short name
        {"City Budget Office", "CHO", false},  // name and short name of two different offices
        {"City Health", "CHO", false},         // names must match whole
        {"City Health Office ", "CHO", false},
        {"%", "%", false}, // typed wildcards match only themselves
        {"City_Health_Office", "CHO", false},
        {"", "", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(offices.isDuplicateNew(QString::fromUtf8(c.name), QString::fromUtf8(c.shortname)),
                  c.duplicate)
            << c.name << " / " << c.shortname;
    }
}

// Adds a second "City Health Office" with code 9999. Moving the health office onto that code then
// collides with another row rather than with itself.
TEST_F(Offices, EditedOfficeIsADuplicateByNameAndCodeOfAnotherOffice)
{
    addOffice("City Health Office", "CHO-2", "Department", "", "9999");
    struct Case
    {
        const char *name;
        const char *code;
        qint64 self;
        bool duplicate;
    };
    // Editing is a duplicate when some other office, meaning an id other than self, has the same
    // name and code, ignoring case. Matching only the edited office's own row is not a duplicate.
    const Case cases[] = {
        {"City Health Office", "4411", health, false}, // itself, unchanged
        {"CITY HEALTH OFFICE", "4411", health, false},
        {"City Health Office", "4411", budget, true}, // the health office's name and code
        {"city health office", "4411", budget, true},
        {"City Health Office", "1071", budget, false}, // a name with the budget office's code
        {"City Health Office", "9999", health, true},  // the second office of that name
        {"City Health Office", "44%", budget, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(
            offices.isDuplicateEdit(QString::fromUtf8(c.name), QString::fromUtf8(c.code), c.self),
            c.duplicate)
            << c.name << " / " << c.code << " / self " << c.self;
    }
}

TEST_F(Offices, SavedAndUpdatedOfficesKeepEveryValueAsTyped)
{
    // The apostrophes and the semicolon check that values are passed to the database as typed, not
    // spliced into the SQL text.
    OfficeLibrary::Office o{0,           "Bids and Awards O'Neil Unit",
                            "BAC",       "City Hall; 2nd floor",
                            "(088) 1",   "Ana",
                            "B.",        "O'Hara",
                            "Jr.",       "Chief",
                            "Unit",      "CBO",
                            "Head, BAC", "1071-02"};
    const qint64 id = offices.save(o);
    std::optional<OfficeLibrary::Office> read = offices.office(id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->officename, o.officename);
    EXPECT_EQ(read->head_lname, o.head_lname);
    EXPECT_EQ(read->main_office, QStringLiteral("CBO"));
    EXPECT_EQ(read->office_code, QStringLiteral("1071-02"));

    // Setting officeid selects which row update() changes; the other fields overwrite that row.
    o.officeid = id;
    o.officename = QStringLiteral("Bids and Awards Section");
    o.office_type = QStringLiteral("Section");
    // A null QString; the check below expects the column to hold empty text rather than NULL.
    o.head_designation = QString();
    offices.update(o);
    read = offices.office(id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->officename, QStringLiteral("Bids and Awards Section"));
    EXPECT_EQ(read->office_type, QStringLiteral("Section"));
    EXPECT_TRUE(tdb.scalar(QStringLiteral("SELECT head_designation = '' FROM office WHERE "
                                          "officeid = :i"),
                           {{"i", id}})
                    .toBool())
        << "an empty box stores empty text";
    EXPECT_EQ(officesNamed(QStringLiteral("City Health Office")), 1) << "only that office changed";
    // An id past every stored office gives an empty optional rather than a row.
    EXPECT_FALSE(offices.office(id + 100));
}

// The Annex shares the CHO short name, so a list that kept duplicates would show CHO twice. The
// budget office's lower-case "department" must still count. The list is sorted because its order
// is not asserted.
TEST_F(Offices, MainOfficeChoicesAreEachDepartmentOnce)
{
    addOffice("City Health Office Annex", "CHO", "Department", "", "4412"); // same short name
    QStringList departments = offices.departments();
    departments.sort();
    EXPECT_EQ(departments, (QStringList{"CBO", "CHO"}));
}

// Each reference gets its own fresh office, so a refusal can only come from that one table. The
// second insert names the office only through actual_officeid, with officeid 0.
TEST_F(Offices, DeletingIsRefusedWhileAnyRecordNamesTheOffice)
{
    const char *references[] = {
        "INSERT INTO jo_emplyee(officeid) VALUES (:id)",
        "INSERT INTO jo_emplyee(officeid, actual_officeid) VALUES (0, :id)",
        "INSERT INTO deployment_orderids(officeid) VALUES (:id)",
        "INSERT INTO contract_services(officeid) VALUES (:id)",
        "INSERT INTO contract_servids(officeid) VALUES (:id)",
        "INSERT INTO funding_charges(description, officeid) VALUES ('GF', :id)",
        "INSERT INTO payroll_listid(officeid) VALUES (:id)",
        "INSERT INTO zkteco_devices(officeid) VALUES (:id)",
    };
    for (const char *reference : references) {
        const qint64 id = addOffice("Referenced Office", "RO", "Department", "", "1");
        tdb.exec(QString::fromUtf8(reference), {{"id", id}});
        EXPECT_TRUE(offices.isReferenced(id)) << reference;
        EXPECT_EQ(offices.deleteOffice(id), OfficeLibrary::DeleteResult::Referenced) << reference;
        // A refused delete must leave the office row in place.
        EXPECT_TRUE(offices.office(id)) << reference;
    }
    // Records of other offices, and workers not yet assigned (office 0), leave this one free.
    EXPECT_EQ(offices.deleteOffice(budget), OfficeLibrary::DeleteResult::Deleted);
    EXPECT_FALSE(offices.office(budget));
}

// The "save" mode opens the form for a new office.
TEST_F(Offices, NewOfficeFormDisablesSaveForADuplicateAndStaysOpenEmptyAfterSaving)
{
    TOfficeFramelist list(con);
    TOffice_forms form(con, QStringLiteral("save"));
    form.show();
    // Both boxes are typed in lower case, so the duplicate check has to ignore case to disable
    // Save.
    QTest::keyClicks(form.nameBox(), QStringLiteral("city health office"));
    QTest::keyClicks(form.shortNameBox(), QStringLiteral("cho"));
    EXPECT_FALSE(form.saveButton()->isEnabled());
    // Appending "X" turns the short name into "chox", which no office has.
    QTest::keyClicks(form.shortNameBox(), QStringLiteral("X"));
    EXPECT_TRUE(form.saveButton()->isEnabled()) << "changing the short name re-enables Save";

    // setText replaces the typed text, giving a name and short name that no office holds.
    form.nameBox()->setText(QStringLiteral("City Planning Office"));
    form.shortNameBox()->setText(QStringLiteral("CPDO"));
    form.typeList()->setCurrentText(QStringLiteral("Department"));
    // With No answered, save must write nothing and must leave the boxes as they are.
    answer = QMessageBox::No;
    form.save();
    EXPECT_EQ(officesNamed(QStringLiteral("City Planning Office")), 0);
    EXPECT_EQ(form.nameBox()->text(), QStringLiteral("City Planning Office")) << "No keeps it";

    answer = QMessageBox::Yes;
    form.save();
    EXPECT_EQ(questions().last(), QStringLiteral("Are you sure you want to save?"));
    EXPECT_EQ(officesNamed(QStringLiteral("City Planning Office")), 1);
    EXPECT_TRUE(form.isVisible()) << "a new office keeps the form open for the next one";
    for (QLineEdit *box : form.textBoxes())
        EXPECT_TRUE(box->text().isEmpty());
    // After a save the type list is cleared to no choice, and the main office list goes back to
    // disabled.
    EXPECT_EQ(form.typeList()->currentIndex(), -1);
    EXPECT_FALSE(form.mainOfficeList()->isEnabled());
    // The registry's chosen values for the form must carry the new row's officeid. The newest id
    // is the highest one.
    EXPECT_EQ(ScreenRegistry::chosen(&form).value(QStringLiteral("officeid")).toLongLong(),
              tdb.scalar(QStringLiteral("SELECT max(officeid) FROM office")).toLongLong())
        << "the opener learns which office was saved";
}

// The list opens the form through the registry, hands it the office to edit and shows each
// office the form saved at once, while the form stays open for the next one.
TEST_F(Offices, ListHandsTheFormItsOfficeAndShowsWhatTheFormSaved)
{
    // Cleared at the end of the test so the global does not keep pointing at this fixture's
    // connection.
    DataCon = &con; // the registry's form uses it
    TOfficeFramelist list(con);
    // Another screen picking an office must not change which office the form edits.
    TOffice_assignmentFrames elsewhere(con);
    elsewhere.officeList()->setCurrentText(QStringLiteral("City Budget Office"));
    QAbstractItemModel *rows = list.grid()->model();
    // Looks for the name in column 1 of the list's model and returns -1 when no row has it.
    const auto rowOf = [rows](const QString &name) {
        for (int row = 0; row < rows->rowCount(); ++row) {
            if (rows->index(row, 1).data() == name)
                return row;
        }
        return -1;
    };
    QString edited;
    // updateOffice opens the form modally and does not return until it closes. The check therefore
    // runs from a zero-delay timer that fires inside the dialog's event loop and then closes the
    // form.
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TOffice_forms *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        edited = form->nameBox()->text();
        form->close();
    });
    // Selects the day care row; updateOffice opens the form for the office in the current row.
    list.grid()->setCurrentIndex(rows->index(rowOf(QStringLiteral("Day Care Services Unit")), 1));
    list.updateOffice();
    EXPECT_EQ(edited, QStringLiteral("Day Care Services Unit"));

    bool listedWhileOpen = false;
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TOffice_forms *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->nameBox()->setText(QStringLiteral("City Planning Office"));
        form->shortNameBox()->setText(QStringLiteral("CPDO"));
        form->save();
        // Checked before close(), so the list must already show the new office while the form is
        // still open.
        listedWhileOpen = rowOf(QStringLiteral("City Planning Office")) >= 0;
        form->close();
    });
    list.newOffice();
    EXPECT_TRUE(listedWhileOpen) << "the list behind shows the new office";
    DataCon = nullptr;
}

TEST_F(Offices, EditFormKeepsSaveEnabledForItselfAndClosesAfterUpdating)
{
    // The "edit" mode with daycare's id loads that office into the boxes when the form is built.
    TOffice_forms form(con, QStringLiteral("edit"), daycare);
    form.show();
    EXPECT_EQ(form.nameBox()->text(), QStringLiteral("Day Care Services Unit"));
    EXPECT_EQ(form.typeList()->currentText(), QStringLiteral("Unit"));
    EXPECT_TRUE(form.mainOfficeList()->isEnabled());
    EXPECT_EQ(form.mainOfficeList()->currentText(), QStringLiteral("CHO"));

    // Typing a space and then deleting it fires the text checks while the name equals the stored
    // one, so the office must not count as a duplicate of itself.
    QTest::keyClicks(form.nameBox(), QStringLiteral(" "));
    QTest::keyClick(form.nameBox(), Qt::Key_Backspace);
    EXPECT_TRUE(form.saveButton()->isEnabled()) << "its own name and code are no duplicate";
    // This gives the health office's name and code, so the pair belongs to another office and Save
    // must be disabled.
    form.nameBox()->setText(QStringLiteral("City Health Office"));
    form.codeBox()->setText(QStringLiteral("4411"));
    EXPECT_FALSE(form.saveButton()->isEnabled());
    // "City Health Office" with code 4411-01 matches no other office's name and code, so Save
    // comes back.
    form.codeBox()->setText(QStringLiteral("4411-01"));
    EXPECT_TRUE(form.saveButton()->isEnabled());

    // Choosing Department must disable the main office list and empty it.
    form.typeList()->setCurrentText(QStringLiteral("Department"));
    EXPECT_FALSE(form.mainOfficeList()->isEnabled());
    EXPECT_EQ(form.mainOfficeList()->count(), 0);
    // Any other type refills the list with the department short names, CBO and CHO.
    form.typeList()->setCurrentText(QStringLiteral("Division"));
    EXPECT_EQ(form.mainOfficeList()->count(), 2) << "every department's short name once";
    form.mainOfficeList()->setCurrentText(QStringLiteral("CBO"));

    answer = QMessageBox::No;
    form.save();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(offices.office(daycare)->officename, QStringLiteral("Day Care Services Unit"));

    answer = QMessageBox::Yes;
    form.save();
    EXPECT_EQ(questions().last(), QStringLiteral("Are you sure you want to update?"));
    // Unlike saving a new office, a confirmed update closes the form.
    EXPECT_FALSE(form.isVisible());
    const OfficeLibrary::Office saved = *offices.office(daycare);
    EXPECT_EQ(saved.officename, QStringLiteral("City Health Office"));
    EXPECT_EQ(saved.office_type, QStringLiteral("Division"));
    EXPECT_EQ(saved.main_office, QStringLiteral("CBO"));
}

// Opened for editing, only an office stored as a Department has its "Main Office" list
// disabled; an office of no type or of a type not in the list can keep and change its main
// office.
TEST_F(Offices, EditFormDisablesMainOfficeOnlyForAStoredDepartment)
{
    struct Case
    {
        const char *storedType;
        bool enabled;
    };
    // Stored types are compared ignoring case. An empty type, or one the type list does not offer,
    // still leaves the list enabled.
    const Case cases[] = {
        {"Department", false}, {"department", false}, {"Unit", true}, {"", true}, {"Bureau", true}};
    for (const Case &c : cases) {
        // Sets main_office to 'CHO' as well, so the enabled cases can check that the stored main
        // office is selected.
        tdb.exec(QStringLiteral("UPDATE office SET office_type = :t, main_office = 'CHO' WHERE "
                                "officeid = :i"),
                 {{"t", c.storedType}, {"i", daycare}});
        TOffice_forms form(con, QStringLiteral("edit"), daycare);
        EXPECT_EQ(form.mainOfficeList()->isEnabled(), c.enabled) << c.storedType;
        if (c.enabled) {
            EXPECT_EQ(form.mainOfficeList()->currentText(), QStringLiteral("CHO")) << c.storedType;
            EXPECT_EQ(form.mainOfficeList()->count(), 2) << "every department once";
        }
    }
}

TEST_F(Offices, EveryTextBoxHoldsNoMoreThanItsColumnTakes)
{
    TOffice_forms form(con, QStringLiteral("save"));
    // 400 characters is more than any office column takes. The query below expects each box to cut
    // its text to its column's width, for example 90 for the name and 30 for the short name.
    const QString longText(400, QLatin1Char('w'));
    for (QLineEdit *box : form.textBoxes())
        box->setText(longText);
    form.save(); // would end the program if the server refused a value
    EXPECT_EQ(
        tdb.scalar(QStringLiteral("SELECT length(officename) = 90 AND length(shortname) = 30 AND "
                                  "length(contact_no) = 30 AND length(head_fname) = 50 AND "
                                  "length(head_ext) = 20 AND length(head_postion) = 90 FROM office "
                                  "WHERE officename LIKE 'www%'"))
            .toBool(),
        true);
}

TEST_F(Offices, ListSearchesAnywhereInTheNameAndDeletesOnlyWhatNothingNames)
{
    // The list starts by showing all three fixture offices.
    TOfficeFramelist frame(con);
    QAbstractItemModel *list = frame.grid()->model();
    EXPECT_EQ(list->rowCount(), 3);
    // "care" lies inside "Day Care Services Unit", so the search matches within the name, not only
    // at its start.
    QTest::keyClicks(frame.searchBox(), QStringLiteral("care"));
    ASSERT_EQ(list->rowCount(), 1);

    // Nothing is selected yet, so deleteOffice must neither ask nor delete.
    frame.deleteOffice();
    EXPECT_TRUE(shown.isEmpty()) << "no row selected: nothing asked, nothing deleted";

    // A worker row naming the day care unit makes the delete end in a warning with an empty
    // caption, without any question.
    tdb.exec(QStringLiteral("INSERT INTO jo_emplyee(officeid) VALUES (:id)"), {{"id", daycare}});
    frame.grid()->setCurrentIndex(list->index(0, 1));
    frame.deleteOffice();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].icon, QMessageBox::Warning);
    EXPECT_EQ(shown[0].caption, QString());
    EXPECT_EQ(shown[0].text, QStringLiteral("Unable to Delete!"));
    EXPECT_TRUE(offices.office(daycare));

    // With the worker gone, the row is selected again and the delete is confirmed. The question
    // quotes the office's name.
    tdb.exec(QStringLiteral("DELETE FROM jo_emplyee"));
    frame.grid()->setCurrentIndex(list->index(0, 1));
    frame.deleteOffice();
    EXPECT_EQ(questions().last(),
              QStringLiteral("Are you sure you want to delete \"Day Care Services Unit\"?"));
    EXPECT_FALSE(offices.office(daycare));
    // The search still holds "care", so the refreshed list has no rows once the day care unit is
    // gone.
    EXPECT_EQ(list->rowCount(), 0) << "the list is refreshed";
}

} // namespace
