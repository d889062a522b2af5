/*
 * Checks the signatories screens against a seeded test database: the list frame's grouped row
 * order and captions, the change dialog's confirm-then-update flow, the frame opening that dialog
 * through the registry, and a dialog built for an id with no row. The fixture's shown list records
 * each message box, and answer sets the reply each box gets. Results are read back through tdb,
 * and row() packs one signatory into a single pipe-joined string so a whole row is compared in one
 * assertion.
 */
#include "ScreenFixture.h"
#include "records/TSignatorie_Frame.h"
#include "records/TSignature_changeForms.h"
#include "ui/Fields.h"

#include "GridCells.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class SignatoryScreens : public ScreenFixture
{
protected:
    // concat_ws skips NULL arguments along with their separators. An expectation such as "Payroll
    // - Accounting||City Accountant|" therefore shows that fullname and designations are stored as
    // empty strings, not NULL.
    QString row(qint64 id)
    {
        return tdb
            .scalar(QStringLiteral("SELECT concat_ws('|', sig_type, fullname, positions, "
                                   "designations) FROM signatories WHERE signatoriesid = :id"),
                    {{"id", id}})
            .toString();
    }
};

TEST_F(SignatoryScreens, ListShowsTheInstalledRowsByGroup)
{
    // The expected ids 1, 2, 3, 6, 8, 9, 4, 5, 7 are not in key order. The frame lists rows by
    // group, and row 0 belongs to the "Deployment - Prepared by" type.
    TSignatorie_Frame frame(con);
    QList<qint64> order;
    for (int r = 0; r < frame.grid()->model()->rowCount(); ++r)
        order.append(cell(frame.grid()->model(), r, "signatoriesid").toLongLong());
    EXPECT_EQ(order, (QList<qint64>{1, 2, 3, 6, 8, 9, 4, 5, 7}));
    EXPECT_EQ(cell(frame.grid()->model(), 0, "sig_type").toString(), "Deployment - Prepared by");
    EXPECT_EQ(visibleCaptions(frame.grid()),
              (QStringList{"Type", "Signatory", "Position", "Designation"}));
}

TEST_F(SignatoryScreens, ChangeAsksAndChangesOnlyThatRow)
{
    TSignatorie_Frame frame(con);
    // Row 4 is captured before anything changes, so the last check proves that the update touched
    // only row 5.
    const QString untouched = row(4);
    TSignature_changeForms dialog(con, 5);
    EXPECT_EQ(dialog.typeLabel()->text(), "Type : Payroll - Accounting");
    EXPECT_EQ(dialog.positionBox()->text(), "City Accountant");
    dialog.nameBox()->setText(QStringLiteral("Ma. Teresa O'Campo, CPA"));
    dialog.designationBox()->setText(QStringLiteral("Head, Accounting"));

    // Answered No, change() must leave row 5 as installed and the dialog not accepted. The
    // question is still recorded in shown, so the Yes pass below expects two entries and checks
    // the second.
    answer = QMessageBox::No;
    dialog.change();
    EXPECT_EQ(row(5), "Payroll - Accounting||City Accountant|");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    answer = QMessageBox::Yes;
    dialog.change();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(1).text, "Are you sure you want to change?");
    EXPECT_EQ(shown.at(1).icon, QMessageBox::Question);
    EXPECT_TRUE(shown.at(1).caption.isEmpty());
    EXPECT_EQ(row(5),
              "Payroll - Accounting|Ma. Teresa O'Campo, CPA|City Accountant|Head, Accounting");
    EXPECT_EQ(row(4), untouched);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The frame opens the dialog on its selected row through the registry and refreshes its own
// list once the dialog changed the row.
TEST_F(SignatoryScreens, FrameShowsTheNameChangedInItsDialog)
{
    DataCon = &con; // the registry's dialog uses it
    TSignatorie_Frame frame(con);
    QAbstractItemModel *rows = frame.grid()->model();
    for (int r = 0; r < rows->rowCount(); ++r) {
        if (cell(rows, r, "signatoriesid").toLongLong() == 5)
            frame.grid()->setCurrentIndex(rows->index(r, 1));
    }
    // The click opens the dialog modally and blocks in its event loop. The edit is therefore
    // queued beforehand on a zero timer, which runs once the dialog is the active modal widget.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<TSignature_changeForms *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->nameBox()->setText(QStringLiteral("Ma. Teresa O'Campo, CPA"));
        dialog->change();
    });
    frame.changeButton()->click();
    // The name is looked for in every row rather than at a fixed position, because the frame
    // reloads its list after the dialog closes.
    bool listed = false;
    for (int r = 0; r < rows->rowCount(); ++r)
        listed |= cell(rows, r, "fullname").toString() == "Ma. Teresa O'Campo, CPA";
    EXPECT_TRUE(listed) << "the list shows the new name";
    // Cleared so that no later test reaches a connection owned by this test's fixture.
    DataCon = nullptr;
}

TEST_F(SignatoryScreens, DialogWithoutARowChangesNothing)
{
    // Every fullname and position, joined in id order into one string, so a change to any row
    // alters the snapshot.
    const QString before =
        tdb.scalar(QStringLiteral("SELECT string_agg(concat(fullname, positions), "
                                  "',' ORDER BY signatoriesid) FROM signatories"))
            .toString();
    // Id 0 matches no signatory: the type label stays bare and the change button is disabled.
    // Calling change() directly must still ask nothing and write nothing.
    TSignature_changeForms dialog(con, 0);
    EXPECT_EQ(dialog.typeLabel()->text(), "Type : ");
    EXPECT_FALSE(dialog.changeButton()->isEnabled());
    dialog.nameBox()->setText(QStringLiteral("Somebody"));
    dialog.change();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT string_agg(concat(fullname, positions), ',' ORDER "
                                        "BY signatoriesid) FROM signatories"))
                  .toString(),
              before);
    // Each box's limit in code points must equal the width declared for its column.
    EXPECT_EQ(Fields::maxCodePoints(dialog.nameBox()), Signatories::Widths::fullname);
    EXPECT_EQ(Fields::maxCodePoints(dialog.positionBox()), Signatories::Widths::positions);
    EXPECT_EQ(Fields::maxCodePoints(dialog.designationBox()), Signatories::Widths::designations);
}

} // namespace
