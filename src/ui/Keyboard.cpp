#include "ui/Keyboard.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTextEdit>
#include <algorithm>

namespace Keyboard {
namespace {

const char *const kOwnsEnter = "talvoroOwnsEnter";
const char *const kSearchBox = "talvoroSearchBox";
const char *const kFrame = "talvoroFrame";

// Whether anything listens to a signal: a screen that connected a grid's double-click or a line
// edit's Enter gave it an action of its own. isSignalConnected is protected; a pointer to it
// formed through a derived class is the sanctioned way to call it from outside.
struct SignalProbe : QObject
{
    static bool connected(const QObject *object, const QMetaMethod &signal)
    {
        const auto probe = &SignalProbe::isSignalConnected;
        return (object->*probe)(signal);
    }
};

bool isEnter(const QKeyEvent *key)
{
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The first word of a caption, a letter-spaced caption ("A P P R O V E") read as one word; an
// icon button's tooltip stands for its caption.
QString captionWord(const QPushButton *button)
{
    QString caption = button->text();
    if (caption.trimmed().isEmpty())
        caption = button->toolTip();
    const QStringList parts =
        caption.remove(QLatin1Char('&')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    const bool spaced = std::all_of(parts.begin(), parts.end(),
                                    [](const QString &part) { return part.size() == 1; });
    return spaced ? parts.join(QString()) : parts.first();
}

bool hasShownDefault(const QDialog *dialog)
{
    const auto buttons = dialog->findChildren<QPushButton *>();
    return std::any_of(buttons.begin(), buttons.end(), [dialog](const QPushButton *button) {
        return button->window() == dialog && button->isDefault() && button->isVisibleTo(dialog);
    });
}

void markDefault(QDialog *dialog)
{
    if (hasShownDefault(dialog))
        return;
    if (QPushButton *button = acceptingButton(dialog))
        button->setDefault(true);
}

// A tab character is never wanted in the program's text boxes; Tab moving on to the next box is.
void tabLeavesTextBoxes(QWidget *screen)
{
    for (QTextEdit *box : screen->findChildren<QTextEdit *>())
        box->setTabChangesFocus(true);
    for (QPlainTextEdit *box : screen->findChildren<QPlainTextEdit *>())
        box->setTabChangesFocus(true);
}

// A form opens with the cursor in its first box rather than on a button (Qt would otherwise put
// it on the default button when the first stop of the Tab order is a button, as a photo's
// "Browse" is).
void focusFirstField(QDialog *dialog)
{
    if (dialog->focusWidget())
        return;
    for (QWidget *w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain()) {
        if (w->window() == dialog && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(dialog) &&
            w->isEnabled() && !qobject_cast<QAbstractButton *>(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void addFindShortcut(QWidget *screen)
{
    auto *find = new QShortcut(QKeySequence::Find, screen);
    find->setContext(Qt::WindowShortcut);
    QObject::connect(find, &QShortcut::activated, screen, [screen] { focusSearchBox(screen); });
}

class DialogKeys : public QObject
{
public:
    explicit DialogKeys(QDialog *dialog) : QObject(dialog), m_dialog(dialog) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_dialog)
            return false;
        if (event->type() == QEvent::Show) {
            markDefault(m_dialog);
            if (!focusSearchBox(m_dialog))
                focusFirstField(m_dialog);
        } else if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
            // Enter reaches the dialog when the focused widget let it pass. A widget that
            // already acted on it (a search on Enter) must not also accept the dialog.
            if (ownsEnter(m_dialog->focusWidget()))
                return true;
            markDefault(m_dialog);
        }
        return false;
    }

private:
    QDialog *m_dialog;
};

class GridKeys : public QObject
{
public:
    explicit GridKeys(QAbstractItemView *grid) : QObject(grid), m_grid(grid) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_grid)
            return false;
        if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event)))
            return openCurrent();
        if (event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            showCurrentRow();
        return false;
    }

private:
    // Enter does what a double-click does on the current row, when the screen gave the grid
    // such an action; otherwise the key goes on to the dialog.
    bool openCurrent()
    {
        const bool doubleClick = SignalProbe::connected(
            m_grid, QMetaMethod::fromSignal(&QAbstractItemView::doubleClicked));
        const bool activate =
            SignalProbe::connected(m_grid, QMetaMethod::fromSignal(&QAbstractItemView::activated));
        if (!doubleClick && !activate)
            return false;
        const QModelIndex current = m_grid->currentIndex();
        if (current.isValid()) {
            if (doubleClick)
                emit m_grid->doubleClicked(current);
            if (activate)
                emit m_grid->activated(current);
        }
        return true;
    }

    // A grid reached with Tab shows which row Enter and the arrows start from.
    void showCurrentRow()
    {
        QAbstractItemModel *model = m_grid->model();
        if (!model || model->rowCount() == 0 || !m_grid->selectionModel())
            return;
        const QModelIndex current = m_grid->currentIndex();
        if (current.isValid()) {
            if (!m_grid->selectionModel()->hasSelection())
                m_grid->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
            return;
        }
        const auto *table = qobject_cast<QTableView *>(m_grid);
        int column = 0;
        while (table && column < model->columnCount() && table->isColumnHidden(column))
            ++column;
        m_grid->setCurrentIndex(model->index(0, column));
    }

    QAbstractItemView *m_grid;
};

class FrameKeys : public QObject
{
public:
    explicit FrameKeys(QWidget *frame) : QObject(frame), m_frame(frame) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the frame's own showing (not the window coming back from the task bar) and only
        // the outermost frame of a window.
        if (watched != m_frame || event->type() != QEvent::Show || event->spontaneous() ||
            nestedFrame())
            return false;
        // One Find shortcut per window, or Qt finds it ambiguous and runs none.
        if (!m_prepared) {
            addFindShortcut(m_frame);
            tabLeavesTextBoxes(m_frame);
            m_prepared = true;
        }
        focusSearchBox(m_frame);
        return false;
    }

private:
    bool nestedFrame() const
    {
        for (QWidget *p = m_frame->parentWidget(); p; p = p->parentWidget()) {
            if (p->property(kFrame).toBool())
                return true;
        }
        return false;
    }

    QWidget *m_frame;
    bool m_prepared = false;
};

const QStringList &acceptingWords()
{
    static const QStringList words{
        QStringLiteral("Save"),     QStringLiteral("OK"),       QStringLiteral("Select"),
        QStringLiteral("Update"),   QStringLiteral("Approve"),  QStringLiteral("Assign"),
        QStringLiteral("Assigned"), QStringLiteral("Add"),      QStringLiteral("Apply"),
        QStringLiteral("Create"),   QStringLiteral("Generate"), QStringLiteral("Change"),
        QStringLiteral("Move"),     QStringLiteral("Attach"),   QStringLiteral("Set"),
        QStringLiteral("Print"),    QStringLiteral("Yes"),      QStringLiteral("Load"),
        QStringLiteral("Done"),     QStringLiteral("Close"),    QStringLiteral("Edit")};
    return words;
}

} // namespace

void prepareDialog(QDialog *dialog)
{
    dialog->installEventFilter(new DialogKeys(dialog));
    addFindShortcut(dialog);
    tabLeavesTextBoxes(dialog);
}

QPushButton *acceptingButton(const QDialog *dialog)
{
    QList<QPushButton *> shown;
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->window() == dialog && button->isVisibleTo(dialog))
            shown.append(button);
    }
    for (const QString &word : acceptingWords()) {
        for (QPushButton *button : shown) {
            if (captionWord(button).compare(word, Qt::CaseInsensitive) == 0)
                return button;
        }
    }
    return nullptr;
}

bool ownsEnter(const QWidget *widget)
{
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (w->property(kOwnsEnter).toBool())
            return true;
    }
    const auto *edit = qobject_cast<const QLineEdit *>(widget);
    if (!edit)
        return false;
    // The editors inside combo and spin boxes are wired by Qt itself; Enter there is plain.
    const QWidget *parent = edit->parentWidget();
    if (qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent))
        return false;
    return SignalProbe::connected(edit, QMetaMethod::fromSignal(&QLineEdit::returnPressed));
}

void setOwnsEnter(QWidget *widget, bool owns)
{
    widget->setProperty(kOwnsEnter, owns);
}

void prepareGrid(QAbstractItemView *grid)
{
    // Tab walking the cells of a read-only row grid would trap the keyboard in it.
    grid->setTabKeyNavigation(false);
    grid->installEventFilter(new GridKeys(grid));
}

void prepareFrame(QWidget *frame)
{
    frame->setProperty(kFrame, true);
    frame->installEventFilter(new FrameKeys(frame));
}

void markSearchBox(QLineEdit *box)
{
    box->setProperty(kSearchBox, true);
}

QLineEdit *searchBoxOf(const QWidget *screen)
{
    QLineEdit *hidden = nullptr;
    for (QLineEdit *box : screen->findChildren<QLineEdit *>()) {
        if (!box->property(kSearchBox).toBool())
            continue;
        if (box->isVisibleTo(screen))
            return box;
        if (!hidden)
            hidden = box;
    }
    return hidden;
}

bool focusSearchBox(QWidget *screen)
{
    QLineEdit *box = searchBoxOf(screen);
    if (!box || !box->isVisibleTo(screen) || !box->isEnabled())
        return false;
    box->setFocus(Qt::ShortcutFocusReason);
    box->selectAll();
    return true;
}

} // namespace Keyboard
