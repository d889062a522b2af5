/*
 * Tests Keyboard's dialog rules: which button counts as accepting, how prepareDialog routes Enter
 * and Escape, and how grids and list screens handle focus. Most tests show their window as the
 * active window through showActive, because key presses and focus changes only behave as on a
 * desktop there. threeRows supplies a small model whose cell texts name their own position.
 */
#include "ui/Keyboard.h"
#include "ui/Grids.h"
#include "ui/ListLayout.h"
#include "ui/TFrameBaseMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Shows a widget as the active window, so focus and key presses behave as on a desktop.
void showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    // An ASSERT inside this helper ends only the helper, not the calling test.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

QStandardItemModel *threeRows(QObject *parent)
{
    // Each of the 3 × 2 cells reads "row/column", for example "1/0".
    auto *model = new QStandardItemModel(3, 2, parent);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 2; ++c)
            model->setItem(r, c, new QStandardItem(QStringLiteral("%1/%2").arg(r).arg(c)));
    }
    return model;
}

TEST(Keyboard, AcceptingButtonFollowsTheCaptionRule)
{
    struct Case
    {
        QStringList captions;
        QStringList hidden;
        // The expectation is compared as text, and a null result is turned into an empty string
        // for the comparison.
        QString expected; // empty: no button qualifies
    };
    const QList<Case> cases{
        {{"Delete", "Save", "Cancel"}, {}, "Save"},
        {{"Cancel", "&OK"}, {}, "&OK"},
        {{"A P P R O V E"}, {}, "A P P R O V E"},
        // "Settings" is not "Set": whole first words only.
        {{"Gross Pay  Settings", "Generate", "Done"}, {}, "Generate"},
        {{"Deduct", "Update", "Cancel", "Unlock"}, {}, "Update"},
        {{"Reset", "Null", "Cancel", "Delete"}, {}, ""},
        // A hidden button is no default: the next word's button is.
        {{"Save", "Done"}, {"Save"}, "Done"},
        {{"other employee", "Print Preview", "Change", "Done"}, {}, "Change"},
    };
    for (const Case &c : cases) {
        QDialog dialog;
        for (const QString &caption : c.captions) {
            auto *button = new QPushButton(caption, &dialog);
            // Only the listed captions are hidden, so hidden-button cases differ from visible ones
            // only in that flag.
            button->setVisible(!c.hidden.contains(caption));
        }
        QPushButton *chosen = Keyboard::acceptingButton(&dialog);
        EXPECT_EQ(chosen ? chosen->text() : QString(), c.expected)
            << c.captions.join("|").toStdString();
    }
    // An arrow button without a caption is known by its tooltip.
    QDialog dialog;
    new QPushButton(QStringLiteral("Reset"), &dialog);
    // This button has no caption, only a tooltip, and it must win over "Reset", which never
    // qualifies.
    auto *arrow = new QPushButton(&dialog);
    arrow->setToolTip(QStringLiteral("Move"));
    EXPECT_EQ(Keyboard::acceptingButton(&dialog), arrow);
}

// A dialog with a Save button, a plain box, a box that searches on Enter, an editable combo box
// and a grid whose double-click chooses a row.
struct EnterDialog
{
    QDialog dialog;
    // Cancel is created before Save and sits before it in the layout, yet Save alone must become
    // the default.
    QPushButton *cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    QLineEdit *plain = new QLineEdit(&dialog);
    QLineEdit *search = new QLineEdit(&dialog);
    QComboBox *combo = new QComboBox(&dialog);
    QTableView *grid = Grids::create(&dialog);
    QPushButton *save = new QPushButton(QStringLiteral("Save"), &dialog);
    int searches = 0;

    EnterDialog()
    {
        auto *layout = new QVBoxLayout(&dialog);
        for (QWidget *w :
             std::initializer_list<QWidget *>{plain, search, combo, grid, cancel, save})
            layout->addWidget(w);
        combo->setEditable(true);
        grid->setModel(threeRows(&dialog));
        // Counts Enter presses in the search box, so the test can tell a search apart from a press
        // of Save.
        QObject::connect(search, &QLineEdit::returnPressed, [this] { ++searches; });
        // Called after every child exists and the grid has its model.
        Keyboard::prepareDialog(&dialog);
    }
};

TEST(Keyboard, EnterAcceptsUnlessTheFocusedWidgetHasItsOwnEnter)
{
    EnterDialog d;
    showActive(&d.dialog);
    EXPECT_TRUE(d.save->isDefault()) << "the dialog marked none; Save is the accepting button";
    EXPECT_FALSE(d.cancel->isDefault());

    QSignalSpy saved(d.save, &QPushButton::clicked);
    // Each Enter in the plain box and the combo box presses Save once, giving 2.
    for (QWidget *plain : std::initializer_list<QWidget *>{d.plain, d.combo}) {
        plain->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(saved.count(), 2) << "Enter in a plain box or combo box presses the default";

    // The box connected to returnPressed takes Enter for itself, so searches becomes 1 and saved
    // stays at 2.
    d.search->setFocus();
    QTest::keyClick(d.search, Qt::Key_Return);
    EXPECT_EQ(d.searches, 1);
    EXPECT_EQ(saved.count(), 2) << "Enter that ran a search does not also save";

    // Without a double-click action Enter on a grid is plain; with one it does only that.
    d.grid->setFocus();
    // No receiver is connected to doubleClicked yet, so Enter here presses Save and the count
    // becomes 3.
    QTest::keyClick(d.grid, Qt::Key_Return);
    EXPECT_EQ(saved.count(), 3);
    // Creating the spy connects a receiver to doubleClicked. From here on, Enter on the grid opens
    // the row and no longer presses Save.
    QSignalSpy opened(d.grid, &QTableView::doubleClicked);
    // Down moves the current row from 0 to 1, which is the row the double-click must report.
    QTest::keyClick(d.grid, Qt::Key_Down);
    QTest::keyClick(d.grid, Qt::Key_Return);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toModelIndex().row(), 1) << "the row the arrows moved to";
    EXPECT_EQ(saved.count(), 3);

    d.plain->setFocus();
    QSignalSpy rejected(&d.dialog, &QDialog::rejected);
    // Escape rejects the dialog once and hides it.
    QTest::keyClick(d.plain, Qt::Key_Escape);
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_FALSE(d.dialog.isVisible());
}

TEST(Keyboard, DialogsOwnDefaultButtonStays)
{
    QDialog dialog;
    new QPushButton(QStringLiteral("Save"), &dialog);
    auto *mine = new QPushButton(QStringLiteral("Search"), &dialog);
    // The dialog's own default stays default after prepareDialog. acceptingButton still names Save
    // by its caption, but does not make Save the default.
    mine->setDefault(true);
    Keyboard::prepareDialog(&dialog);
    showActive(&dialog);
    EXPECT_TRUE(mine->isDefault());
    EXPECT_EQ(Keyboard::acceptingButton(&dialog)->text(), QStringLiteral("Save"));
    EXPECT_FALSE(Keyboard::acceptingButton(&dialog)->isDefault());
}

TEST(Keyboard, TabLeavesAGridAndTheGridShowsItsCurrentRow)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    QTableView *grid = Grids::create(&window);
    auto *after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(grid);
    layout->addWidget(after);
    grid->setModel(threeRows(&window));
    // Column 0 is hidden, so entering the grid must land on (0, 1), the first column shown.
    grid->setColumnHidden(0, true);
    showActive(&window);
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 1)) << "first row, first shown column";
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(0, {}));
    // A single Tab moves focus past the grid to the next box instead of to the next cell.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after) << "Tab does not walk the grid's cells";
}

// A list screen: its search box takes the focus when it opens, and Ctrl+F brings it back.
TEST(Keyboard, ListScreenFocusesItsSearchBox)
{
    TFrameBaseMenu frame;
    const ListLayout layout = ListLayout::build(&frame, 50, {QStringLiteral("Add New")});
    layout.grid->setModel(threeRows(&frame));
    // The frame reports the search box that ListLayout built, which is the one that takes the
    // focus when the screen opens.
    EXPECT_EQ(frame.searchBox(), layout.search);
    showActive(&frame);
    EXPECT_EQ(QApplication::focusWidget(), layout.search);

    QTest::keyClicks(layout.search, QStringLiteral("abc"));
    layout.grid->setFocus();
    // Ctrl+F brings focus back from the grid and selects the text already typed, so new typing
    // replaces it.
    QTest::keyClick(layout.grid, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), layout.search);
    EXPECT_EQ(layout.search->selectedText(), QStringLiteral("abc")) << "typing replaces it";
}

} // namespace
