/*
 * Tests the funding-charge library, the library list frame and the add/edit form against a
 * database seeded in SetUp with two offices and four charges. Each test builds a screen on the
 * fixture's connection `con`, drives its widgets, then checks the rows in funding_charges, either
 * directly through `tdb` or through the FundingLibrary member. The message boxes the screens raise
 * are recorded in `shown` and answered with `answer`, so a test can check both the prompt and what
 * happens after it. The charge ids kept by SetUp are what the cases use to name the charge being
 * edited or deleted.
 */
#include "deployment/FundingLibrary.h"
#include "ScreenFixture.h"
#include "deployment/Tfunding_forms.h"
#include "deployment/Tfundinglib_Frames.h"
#include "ui/AppState.h"
#include "ui/Messages.h"
#include "ui/ScreenRegistry.h"

#include "QtPrinters.h"
#include "ui/OfficePicker.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// A fresh database with two offices and four charges (the seeded branches are 1 "Office of the
// City Mayor" and 2 "Office of the City Vice Mayor"), the program's connection on it with every
// named query, and message boxes answered by the test.
class Funding : public ScreenFixture
{
protected:
    void SetUp() override
    {
        // The base setup runs before the inserts below, which go through the fixture's `tdb`.
        ScreenFixture::SetUp();
        health = addOffice("City Health Office");
        engineering = addOffice("City Engineering Office");
        // The branches are spread on purpose: office_of 1, NULL, 2 and 1. The engineering charge's
        // lowercase "general fund" is what the case-insensitive search and duplicate cases rely
        // on.
        generalHealth = addCharge("General Fund - City Health Office", health, "1-01-107", 1);
        generalEngineering =
            addCharge("general fund - City Engineering Office", engineering, "1-01-106", {});
        trust = addCharge("Trust Fund - General", health, "4-01-107", 2);
        development = addCharge("20% Development Fund", engineering, "1-07-106", 1);
    }

    // Returns the new row's id as max(officeid), which holds only while ids grow with each insert.
    qint64 addOffice(const char *name)
    {
        tdb.exec(QStringLiteral("INSERT INTO office(officename) VALUES (:n)"), {{"n", name}});
        return tdb.scalar(QStringLiteral("SELECT max(officeid) FROM office")).toLongLong();
    }
    qint64 addCharge(const char *description, qint64 office, const char *code,
                     const QVariant &office_of)
    {
        // An empty `office_of` (as passed with `{}`) is bound as a null of type int rather than an
        // untyped null, so the column gets a typed NULL.
        tdb.exec(QStringLiteral("INSERT INTO funding_charges(description, officeid, charge_code, "
                                "office_of) VALUES (:d, :o, :c, :b)"),
                 {{"d", description},
                  {"o", office},
                  {"c", code},
                  {"b", office_of.isNull() ? QVariant(QMetaType::fromType<int>()) : office_of}});
        // As in addOffice, the largest fundingid is taken to be the row just inserted.
        return tdb.scalar(QStringLiteral("SELECT max(fundingid) FROM funding_charges"))
            .toLongLong();
    }
    // officeid, charge_code and office_of of the charge with this description, as text
    // ("NULL" for NULL).
    QStringList stored(const QString &description)
    {
        // concat_ws joins the three columns with '|' and coalesce turns NULL into the text "NULL".
        // For the trust charge this gives {health id, "4-01-107", "2"}. An unknown description
        // yields a null scalar, which splits to {""}.
        return tdb
            .scalar(QStringLiteral("SELECT concat_ws('|', coalesce(officeid::text, 'NULL'), "
                                   "charge_code, coalesce(office_of::text, 'NULL')) FROM "
                                   "funding_charges WHERE description = :d"),
                    {{"d", description}})
            .toString()
            .split(QLatin1Char('|'));
    }
    // The descriptions the library frame's own list shows.
    static QStringList listed(Tfundinglib_Frames &frame)
    {
        // The frame's grid is expected to hold a QSqlQueryModel. The description column is found
        // by name, so its position in the query does not matter.
        auto *list = qobject_cast<QSqlQueryModel *>(frame.grid()->model());
        const int column = list->record().indexOf(QStringLiteral("description"));
        QStringList descriptions;
        for (int row = 0; row < list->rowCount(); ++row)
            descriptions.append(list->index(row, column).data().toString());
        return descriptions;
    }

    // Built on `con` when the fixture is constructed, which is before SetUp seeds any rows.
    FundingLibrary charges{con};
    // These stay zero until SetUp stores the ids of the seeded rows.
    qint64 health = 0, engineering = 0;
    qint64 generalHealth = 0, generalEngineering = 0, trust = 0, development = 0;
};

// The search matches the start of the description, ignoring case. "Fund" occurs in every
// description but starts none of them, and "Health" occurs only in the middle.
TEST_F(Funding, ListFindsChargesByTheBeginningOfTheDescriptionOnly)
{
    Tfundinglib_Frames frame(con);
    struct Case
    {
        const char *search;
        QStringList found;
    };
    const Case cases[] = {
        {"",
         {"20% Development Fund", "General Fund - City Health Office",
          "general fund - City Engineering Office", "Trust Fund - General"}},
        {"gen", {"General Fund - City Health Office", "general fund - City Engineering Office"}},
        {"GENERAL FUND - CITY H", {"General Fund - City Health Office"}},
        {"Trust", {"Trust Fund - General"}},
        {"Fund", {}}, // in every description, at the beginning of none
        {"Health", {}},
        {"20", {"20% Development Fund"}},
    };
    // Setting the search text is expected to refresh the list on its own. Both lists are sorted
    // because the order of rows is not what is being checked.
    for (const Case &c : cases) {
        frame.searchBox()->setText(QString::fromUtf8(c.search));
        QStringList found = listed(frame);
        found.sort();
        QStringList expected = c.found;
        expected.sort();
        EXPECT_EQ(found, expected) << "search " << c.search;
    }

    // With the search cleared, the row_number column reads "1.", "2.", … following the row order.
    frame.searchBox()->clear();
    auto *list = qobject_cast<QSqlQueryModel *>(frame.grid()->model());
    const int number = list->record().indexOf(QStringLiteral("row_number"));
    ASSERT_GE(number, 0);
    for (int row = 0; row < list->rowCount(); ++row)
        EXPECT_EQ(list->index(row, number).data().toString(), QStringLiteral("%1.").arg(row + 1));
}

// `self` names the charge being edited, which is never its own duplicate. "_" and "%" are compared
// as plain characters, so "20_ Development Fund" does not match "20% Development Fund".
TEST_F(Funding, DescriptionIsADuplicateOfAnotherChargeIgnoringCase)
{
    struct Case
    {
        const char *description;
        std::optional<qint64> self;
        bool duplicate;
    };
    const Case cases[] = {
        {"Trust Fund - General", std::nullopt, true},
        {"TRUST FUND - GENERAL", std::nullopt, true},
        {"Trust Fund", std::nullopt, false},
        {"Trust Fund - General", trust, false}, // the charge being edited
        {"Trust Fund - General", development, true},
        {"20_ Development Fund", std::nullopt, false}, // "_" is no wildcard
        {"%", std::nullopt, false},
    };
    // Each case asks the library directly, with no screen involved.
    for (const Case &c : cases) {
        EXPECT_EQ(charges.isDuplicate(QString::fromUtf8(c.description), c.self), c.duplicate)
            << c.description << " / self " << c.self.value_or(0);
    }
}

TEST_F(Funding, DeletingIsRefusedWhileADeploymentContractOrPayrollNamesTheCharge)
{
    const char *references[] = {
        "INSERT INTO contract_services(fundingid) VALUES (:id)",
        "INSERT INTO deployment_orders(fundingid) VALUES (:id)",
        "INSERT INTO payroll_listid(fundingid) VALUES (:id)",
    };
    // Each pass adds a fresh charge named only by that one table, so every table is checked on its
    // own. The charge must still exist after the refusal.
    for (const char *reference : references) {
        const qint64 id = addCharge("Referenced Fund", health, "9", 1);
        tdb.exec(QString::fromUtf8(reference), {{"id", id}});
        EXPECT_EQ(charges.deleteCharge(id), FundingLibrary::DeleteResult::Referenced) << reference;
        EXPECT_TRUE(charges.charge(id)) << reference;
    }
    // The trust charge has no references here, so its deletion goes through.
    EXPECT_EQ(charges.deleteCharge(trust), FundingLibrary::DeleteResult::Deleted);
    EXPECT_FALSE(charges.charge(trust));
}

TEST_F(Funding, ListRefusesToDeleteANamedChargeAndAsksBeforeDeletingAnother)
{
    tdb.exec(QStringLiteral("INSERT INTO deployment_orders(fundingid) VALUES (:id)"),
             {{"id", trust}});
    // With no row selected, deleting does nothing and shows no message.
    Tfundinglib_Frames frame(con);
    frame.deleteCharge();
    EXPECT_TRUE(shown.isEmpty()) << "no row selected";

    frame.searchBox()->setText(QStringLiteral("Trust"));
    // Column 2 of the first filtered row is made current, and the selected row is what
    // deleteCharge acts on. Trust is named by a deployment order, so the result is a warning with
    // an empty caption and no deletion.
    frame.grid()->setCurrentIndex(frame.grid()->model()->index(0, 2));
    frame.deleteCharge();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].icon, QMessageBox::Warning);
    EXPECT_EQ(shown[0].caption, QString());
    EXPECT_EQ(shown[0].text, QStringLiteral("Unable to delete!"));
    EXPECT_TRUE(charges.charge(trust));

    frame.searchBox()->setText(QStringLiteral("20"));
    frame.grid()->setCurrentIndex(frame.grid()->model()->index(0, 2));
    // The question is answered with the fixture's default, which lets the deletion proceed. The
    // list is then refreshed under the same "20" filter and is left empty.
    frame.deleteCharge();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].icon, QMessageBox::Question);
    EXPECT_EQ(shown[1].text, QStringLiteral("Are you sure you want to delete?"));
    EXPECT_FALSE(charges.charge(development));
    EXPECT_TRUE(listed(frame).isEmpty());
}

// The office text is matched to an office name ignoring case, but as a whole: "City Hall" matches
// no office and "City%" is no wildcard, so both store NULL. An unchosen branch stores NULL, while
// an empty code is stored as "".
TEST_F(Funding, NewChargeStoresTheOfficeAndBranchChosenOrNull)
{
    struct Case
    {
        const char *description;
        const char *office;
        const char *branch;
        const char *code;
        QStringList stored; // officeid | charge_code | office_of
    };
    const QString h = QString::number(health), e = QString::number(engineering);
    const Case cases[] = {
        {"Fund A", "", "", "", {"NULL", "", "NULL"}}, // every box empty but Fund
        {"Fund B", "city health office", "Office of the City Vice Mayor", "A-1", {h, "A-1", "2"}},
        {"Fund C", "City Hall", "", "A-1", {"NULL", "A-1", "NULL"}}, // no such office
        {"Fund D", "City Engineering Office", "Office of the City Mayor", "A-1", {e, "A-1", "1"}},
        {"Fund E", "City%", "", "A-1", {"NULL", "A-1", "NULL"}},
    };
    // An empty mode string opens the form for a new charge, which is why its button reads "Save".
    for (const Case &c : cases) {
        Tfunding_forms form(con, QString());
        form.show();
        EXPECT_EQ(form.saveButton()->text(), QStringLiteral("Save"));
        form.fundBox()->setPlainText(QString::fromUtf8(c.description));
        form.officeList()->setEditText(QString::fromUtf8(c.office));
        // `*c.branch` is false for "", which leaves the branch box untouched.
        if (*c.branch)
            form.branchList()->setCurrentText(QString::fromUtf8(c.branch));
        if (*c.code)
            form.accountCodeBox()->setText(QString::fromUtf8(c.code));
        // After a save, the form is hidden and accepted, and ScreenRegistry reports the new
        // fundingid to whoever opened it.
        form.save();
        EXPECT_EQ(stored(QString::fromUtf8(c.description)), c.stored) << c.description;
        EXPECT_FALSE(form.isVisible()) << c.description;
        EXPECT_EQ(form.result(), QDialog::Accepted) << c.description;
        EXPECT_EQ(ScreenRegistry::chosen(&form).value(QStringLiteral("fundingid")).toLongLong(),
                  tdb.scalar(QStringLiteral("SELECT fundingid FROM funding_charges WHERE "
                                            "description = :d"),
                             {{"d", QString::fromUtf8(c.description)}})
                      .toLongLong())
            << "the opener learns which charge was saved";
    }
    // The last confirmation asked before saving uses the Information icon.
    EXPECT_EQ(shown.last().icon, QMessageBox::Information);
    EXPECT_EQ(shown.last().text, QStringLiteral("Are you sure you want to save?"));
}

TEST_F(Funding, NewChargeIsNotSavedWhenEmptyDuplicateOrDeclined)
{
    // Nothing is asked while Fund is empty. A description equal to another charge's, ignoring
    // case, disables the button, and any other text enables it again.
    Tfunding_forms form(con, QStringLiteral("save"));
    form.show();
    form.save();
    EXPECT_TRUE(shown.isEmpty()) << "nothing happens while Fund is empty";

    form.fundBox()->setPlainText(QStringLiteral("trust fund - general"));
    EXPECT_FALSE(form.saveButton()->isEnabled());
    form.fundBox()->setPlainText(QStringLiteral("Trust Fund - General 2"));
    EXPECT_TRUE(form.saveButton()->isEnabled());

    // Declining the confirmation keeps the form open, reports nothing, and leaves the four seeded
    // rows as they were.
    answer = QMessageBox::No;
    form.save();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(ScreenRegistry::chosen(&form).isEmpty()) << "nothing saved, nothing reported";
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT count(*) FROM funding_charges")).toInt(), 4);
}

// Only the code is edited. The office and branch the form loaded are sent back unchanged, except
// in the one case that picks another branch. The charge with no branch keeps NULL.
TEST_F(Funding, EditSendsTheStoredBranchAndOfficeWhenOnlyTheCodeChanges)
{
    struct Case
    {
        qint64 charge;
        const char *branch; // chosen before updating; empty keeps the one shown
        const char *expectedOfficeOf;
    };
    const Case cases[] = {
        {generalHealth, "", "1"},
        {trust, "", "2"},
        {generalEngineering, "", "NULL"}, // no branch shown: none sent
        {development, "Office of the City Vice Mayor", "2"},
    };
    for (const Case &c : cases) {
        const QString description = charges.charge(c.charge)->description;
        const QStringList before = stored(description);
        // Passing "edit" with a charge id loads that charge and labels the button "Update".
        Tfunding_forms form(con, QStringLiteral("edit"), c.charge);
        form.show();
        EXPECT_EQ(form.saveButton()->text(), QStringLiteral("Update"));
        EXPECT_EQ(form.fundBox()->toPlainText(), description);
        EXPECT_TRUE(form.saveButton()->isEnabled()) << "the charge is no duplicate of itself";
        if (*c.branch)
            form.branchList()->setCurrentText(QString::fromUtf8(c.branch));
        form.accountCodeBox()->setText(QStringLiteral("CHANGED"));
        form.save();
        EXPECT_FALSE(form.isVisible());
        // officeid is expected as it was before the update (before[0]), with the new code and the
        // expected branch.
        EXPECT_EQ(stored(description),
                  (QStringList{before[0], "CHANGED", QString::fromUtf8(c.expectedOfficeOf)}))
            << description.toStdString();
    }
    EXPECT_EQ(shown.last().icon, QMessageBox::Information);
    EXPECT_EQ(shown.last().text, QStringLiteral("Are you sure you want to update?"));
}

TEST_F(Funding, EditRefusesTheDescriptionOfAnotherChargeAndFundHoldsItsColumnWidth)
{
    // Editing loads the stored office and branch by name. Another charge's description in
    // different case still counts as a duplicate.
    Tfunding_forms form(con, QStringLiteral("edit"), trust);
    EXPECT_EQ(form.officeList()->currentText(), QStringLiteral("City Health Office"));
    EXPECT_EQ(form.branchList()->currentText(), QStringLiteral("Office of the City Vice Mayor"));
    form.fundBox()->setPlainText(QStringLiteral("20% DEVELOPMENT FUND"));
    EXPECT_FALSE(form.saveButton()->isEnabled());

    form.fundBox()->clear();
    // insertPlainText inserts 200 characters as if typed. The box keeps only
    // FundingLibrary::Widths::description of them, and that many are saved.
    form.fundBox()->insertPlainText(QString(200, QLatin1Char('f')));
    EXPECT_EQ(form.fundBox()->toPlainText().size(), FundingLibrary::Widths::description);
    form.save(); // a value the column refuses would end the program
    EXPECT_EQ(charges.charge(trust)->description.size(), FundingLibrary::Widths::description);
}

} // namespace
