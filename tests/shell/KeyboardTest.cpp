#include "ui/Keyboard.h"
#include "MainWindowFixture.h"
#include "TestDatabase.h"
#include "bank_tax/TDBP_BatchlistForms.h"
#include "db/DataCon.h"
#include "db/Migrator.h"
#include "db/QueryCatalogue.h"
#include "shell/Ribbon.h"
#include "shell/TEmployees_Homes.h"
#include "shell/TFormData.h"
#include "shell/TLogin_Frames.h"
#include "shell/TMainForm.h"
#include "ui/AppState.h"
#include "ui/Messages.h"
#include "ui/ScreenRegistry.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Every screen of the program on demo data, with every message answered "No".
struct KeyboardUse : MainWindowFixture
{
    KeyboardUse() : MainWindowFixture(QStringLiteral("MainCon-keys")) {}

    void SetUp() override
    {
        Migrator(tdb.db()).loadDemoData(20);
        MainWindowFixture::SetUp();
        answer = QMessageBox::No;
    }
};

void showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// Closes whatever modal window opens over the one under test (a nested dialog, a preview, a
// print dialog) and notes its class, so that a key press that opens one does not hang the test.
class ModalCloser
{
public:
    explicit ModalCloser(QWidget *under) : m_under(under)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                m_opened.append(QString::fromLatin1(popup->metaObject()->className()));
                popup->close();
                return;
            }
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == m_under)
                return;
            m_opened.append(QString::fromLatin1(modal->metaObject()->className()));
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        m_timer.start(20);
    }
    const QStringList &opened() const { return m_opened; }

private:
    QPointer<QWidget> m_under;
    QTimer m_timer;
    QStringList m_opened;
};

QList<QPushButton *> shownButtons(QDialog *dialog)
{
    QList<QPushButton *> shown;
    for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
        if (b->window() == dialog && b->isVisible())
            shown.append(b);
    }
    return shown;
}

// A box Enter has no meaning of its own in: where a clerk presses Enter to finish a form.
QLineEdit *plainLineEdit(QDialog *dialog)
{
    for (QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
        const QWidget *parent = edit->parentWidget();
        if (edit->window() == dialog && edit->isVisible() && edit->isEnabled() &&
            !edit->isReadOnly() && !Keyboard::ownsEnter(edit) &&
            !qobject_cast<const QComboBox *>(parent) &&
            !qobject_cast<const QAbstractSpinBox *>(parent))
            return edit;
    }
    return nullptr;
}

QString captions(const QList<QPushButton *> &buttons)
{
    QStringList texts;
    for (const QPushButton *b : buttons)
        texts.append(b->text());
    return texts.join(QStringLiteral(", "));
}

QDialog *openDialog(const QString &name)
{
    QDialog *dialog =
        ScreenRegistry::createDialog(name, {{QStringLiteral("mode"), QStringLiteral("save")}});
    if (dialog)
        showActive(dialog);
    return dialog;
}

void checkEnter(const QString &name)
{
    QPointer<QDialog> dialog = openDialog(name);
    ASSERT_TRUE(dialog);
    ModalCloser closer(dialog);
    const QList<QPushButton *> buttons = shownButtons(dialog);
    QPushButton *byDefault = nullptr;
    for (QPushButton *b : buttons) {
        if (b->isDefault())
            byDefault = b;
    }
    if (!buttons.isEmpty()) {
        ASSERT_TRUE(byDefault) << "no default among " << captions(buttons).toStdString();
        // Not whichever button Qt would pick (the first after the focus: "Browse", "Delete").
        EXPECT_EQ(byDefault, Keyboard::acceptingButton(dialog))
            << byDefault->text().toStdString() << " among " << captions(buttons).toStdString();
        QSignalSpy clicked(byDefault, &QPushButton::clicked);
        QWidget *target = plainLineEdit(dialog);
        if (target)
            target->setFocus();
        else
            target = dialog;
        // A default that waits for input (disabled until a row is picked) is not pressed.
        const int expected = byDefault->isEnabled() ? 1 : 0;
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_EQ(clicked.count(), expected) << "Enter in " << target->metaObject()->className()
                                             << ", default " << byDefault->text().toStdString();
    }
    delete dialog.data();
}

void checkEscape(const QString &name)
{
    QPointer<QDialog> dialog = openDialog(name);
    ASSERT_TRUE(dialog);
    ModalCloser closer(dialog);
    QSignalSpy rejected(dialog.data(), &QDialog::rejected);
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != dialog)
        focus = dialog;
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_EQ(rejected.count(), 1) << "Escape in " << focus->metaObject()->className();
    if (dialog) {
        EXPECT_FALSE(dialog->isVisible());
    }
    delete dialog.data();
}

TEST_F(KeyboardUse, EveryDialogAcceptsOnEnterAndCancelsOnEscape)
{
    const QStringList names = ScreenRegistry::dialogNames();
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        checkEnter(name);
        checkEscape(name);
    }
}

// The batch chooser's search box runs its search on Enter: the chooser stays open. Enter on a
// batch chooses it, as a double-click does.
TEST_F(KeyboardUse, BatchChooserSearchesOnEnterAndChoosesTheRowOnEnter)
{
    const QDate january(QDate::currentDate().year(), 1, 1);
    QPointer<QDialog> dialog = ScreenRegistry::createDialog(QStringLiteral("TDBP_BatchlistForms"),
                                                            {{QStringLiteral("value"), january}});
    auto *chooser = qobject_cast<TDBP_BatchlistForms *>(dialog.data());
    ASSERT_TRUE(chooser);
    showActive(chooser);
    QSignalSpy finished(chooser, &QDialog::finished);
    QLineEdit *search = chooser->searchBox();
    EXPECT_EQ(QApplication::focusWidget(), search);
    QTest::keyClicks(search, QStringLiteral("zzzz"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(chooser->grid()->model()->rowCount(), 0) << "no member of that name";
    search->clear();
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_GE(chooser->grid()->model()->rowCount(), 1) << "back on the month's batches";
    EXPECT_EQ(finished.count(), 0) << "Enter in the search box never closes the chooser";

    QTest::keyClick(search, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), chooser->grid());
    QTest::keyClick(chooser->grid(), Qt::Key_Return);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    EXPECT_EQ(chooser->dbp_bathcont(), QStringLiteral("DBP-PAYROLL-%1-1").arg(january.year()));
    delete dialog.data();
}

// The first stop of a window's Tab order.
QWidget *firstTabStop(QWidget *window)
{
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
            w->isEnabled())
            return w;
    }
    return nullptr;
}

// The widgets Tab visits once round from the first stop. A widget may keep the focus for a few
// presses (Tab walks the day, month and year of a date box first); one that keeps it for good
// is named in trapped.
QList<QWidget *> tabChain(QWidget *window, QString *trapped)
{
    QList<QWidget *> chain;
    QWidget *w = firstTabStop(window);
    if (w)
        w->setFocus(Qt::TabFocusReason);
    while (w && w->window() == window && !chain.contains(w) && chain.size() < 200) {
        chain.append(w);
        for (int press = 0; press < 5 && QApplication::focusWidget() == w; ++press)
            QTest::keyClick(w, Qt::Key_Tab);
        if (QApplication::focusWidget() == w) {
            *trapped = QString::fromLatin1(w->metaObject()->className());
            break;
        }
        w = QApplication::focusWidget();
    }
    return chain;
}

QString describe(const QWidget *w, const QRect &r)
{
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        text += QStringLiteral(" \"%1\"").arg(b->text());
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        text += QStringLiteral(" [%1]").arg(e->placeholderText());
    return text + QStringLiteral(" at %1,%2").arg(r.x()).arg(r.y());
}

// Reading order: the next widget stands on the same line further right, on a lower line, or at
// the top of the next column to the right (forms laid out in columns are read column by column).
// Widgets share a line when their vertical middles lie within each other's height.
QStringList outOfReadingOrder(QWidget *window, const QList<QWidget *> &chain)
{
    QStringList faults;
    for (int i = 1; i < chain.size(); ++i) {
        const QRect a(chain.at(i - 1)->mapTo(window, QPoint()), chain.at(i - 1)->size());
        const QRect b(chain.at(i)->mapTo(window, QPoint()), chain.at(i)->size());
        const bool sameLine = (a.top() <= b.center().y() && b.center().y() <= a.bottom()) ||
                              (b.top() <= a.center().y() && a.center().y() <= b.bottom());
        const bool ok = sameLine ? b.left() >= a.left()
                                 : b.center().y() > a.center().y() || b.left() >= a.right();
        if (!ok)
            faults.append(describe(chain.at(i - 1), a) + QStringLiteral(" -> ") +
                          describe(chain.at(i), b));
    }
    return faults;
}

TEST_F(KeyboardUse, TabWalksFormsAndListsTopToBottomLeftToRight)
{
    struct Case
    {
        const char *screen;
        bool frame;
    };
    const Case cases[] = {{"Tbasic_infoForms", false},  {"TOffice_forms", false},
                          {"Tfunding_forms", false},    {"TOfficeFramelist", true},
                          {"Tfundinglib_Frames", true}, {"TJODeployment_Frames", true}};
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.screen);
        SCOPED_TRACE(c.screen);
        std::unique_ptr<QWidget> frame;
        QPointer<QDialog> dialog;
        QWidget *window = nullptr;
        if (c.frame) {
            frame.reset(ScreenRegistry::createFrame(name));
            window = frame.get();
            ASSERT_TRUE(window);
            window->resize(1280, 600);
            showActive(window);
        } else {
            dialog = openDialog(name);
            window = dialog;
            ASSERT_TRUE(window);
        }
        QString trapped;
        const QList<QWidget *> chain = tabChain(window, &trapped);
        EXPECT_GE(chain.size(), 2);
        EXPECT_TRUE(trapped.isEmpty()) << "Tab stays in " << trapped.toStdString();
        const QStringList faults = outOfReadingOrder(window, chain);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        delete dialog.data();
    }
}

// A working window after log-in, as the clerk has it.
std::unique_ptr<TMainForm> loggedInWindow(TDataCon &con, TFormData &formData)
{
    auto window = std::make_unique<TMainForm>(con, formData);
    window->resize(1366, 768);
    showActive(window.get());
    if (auto *login = qobject_cast<TLogin_Frames *>(window->currentFrame()))
        login->completeLogIn(AccountService::Account{});
    return window;
}

TEST_F(KeyboardUse, ListScreensOpenOnTheirSearchBoxAndCtrlFReturnsToIt)
{
    auto window = loggedInWindow(con, formData);
    QStringList withSearch;
    for (const QString &name : ScreenRegistry::frameNames()) {
        if (name == QLatin1String("TLogin_Frames"))
            continue;
        SCOPED_TRACE(name.toStdString());
        TFrameBaseMenu *frame = window->CreateNewFrame(name);
        ASSERT_TRUE(frame);
        QApplication::processEvents();
        // A box that shows only later in the screen's work (after a month is chosen) waits.
        QLineEdit *box = frame->searchBox();
        if (!box || !box->isVisible())
            continue;
        withSearch.append(name);
        EXPECT_EQ(QApplication::focusWidget(), box) << "the search box has the focus on opening";
        window->ribbon()->tabs()->tabBar()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), box) << "Ctrl+F from the ribbon";
    }
    for (const char *list : {"TOfficeFramelist", "Tfundinglib_Frames", "TJOWorker_listsFrame",
                             "TEmployees_Homes", "TJO_DescriptionFrames"})
        EXPECT_TRUE(withSearch.contains(QLatin1String(list))) << list;
}

// Enter on a worker found on the home screen opens the worker, as a double-click does.
TEST_F(KeyboardUse, EnterOnAGridRowOpensWhatADoubleClickOpens)
{
    auto window = loggedInWindow(con, formData);
    auto *home = qobject_cast<TEmployees_Homes *>(
        window->CreateNewFrame(QStringLiteral("TEmployees_Homes")));
    ASSERT_TRUE(home);
    QTest::keyClicks(home->searchBox(), QStringLiteral("a"));
    QApplication::processEvents();
    QTableView *grid = home->grid();
    ASSERT_GT(grid->model()->rowCount(), 1);
    for (int i = 0; i < 3 && QApplication::focusWidget() != grid; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid) << "Tab from the search box reaches the list";
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentIndex().row(), 1);

    const QRect cell = grid->visualRect(grid->currentIndex());
    QStringList byMouse;
    {
        ModalCloser closer(window.get());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        byMouse = closer.opened();
    }
    QStringList byKey;
    {
        ModalCloser closer(window.get());
        QTest::keyClick(grid, Qt::Key_Return);
        byKey = closer.opened();
    }
    EXPECT_EQ(byMouse, QStringList{QStringLiteral("Tbasic_infoForms")});
    EXPECT_EQ(byKey, byMouse);
}

} // namespace
