/*
 * Builds the main window's ribbon: a tab widget with one page per entry in kTabs, each holding
 * tool buttons for the commands of that tab, or a single drop-down menu on the Contract tab. Each
 * command gets a letter shortcut and a tooltip naming its keys, and clicking, choosing or pressing
 * the key calls trigger(), which turns the command's kind into one of the request signals. Buttons
 * are kept by caption in m_buttons, so applyRoles() can hide tabs and buttons and refreshEnabled()
 * can re-check which screens exist.
 */
#include "shell/Ribbon.h"

#include "shell/RibbonIcons.h"
#include "shell/RibbonKeys.h"
#include "ui/ScreenRegistry.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The order here is the order of the tabs.
const char *const kTabs[] = {
    "Menu", "Home", "Employee's Profile", "Deployment", "Contract", "DTR", "Payroll", "Library"};

// Frame and biometric commands need a registered frame, dialog commands a registered dialog;
// log-out, exit and no-op commands can always run.
bool screenExists(const Ribbon::Command &c)
{
    switch (c.kind) {
    case Ribbon::Kind::Frame:
    case Ribbon::Kind::Biometric:
        return ScreenRegistry::hasFrame(QLatin1String(c.screen));
    case Ribbon::Kind::Dialog:
        return ScreenRegistry::hasDialog(QLatin1String(c.screen));
    default:
        return true;
    }
}

} // namespace

Ribbon::Ribbon(QWidget *parent) : QObject(parent), m_tabs(new QTabWidget(parent))
{
    m_tabs->setObjectName(QStringLiteral("sPageControl1"));
    m_tabs->setDocumentMode(true);
    for (const char *tab : kTabs)
        m_tabs->addTab(buildTab(QLatin1String(tab)), RibbonKeys::tabTitle(QLatin1String(tab)));
    // The height is fixed to the size hint so the ribbon does not grow with the window.
    m_tabs->setFixedHeight(m_tabs->sizeHint().height());
    // The tab bar switches tabs on Alt + letter itself; the filter then hands the keyboard on.
    m_tabs->tabBar()->installEventFilter(this);
}

int Ribbon::tabIndex(const QString &caption) const
{
    // Tab texts carry a shortcut mark, so they are compared without it; a caption with no tab
    // gives -1.
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (RibbonKeys::plainTitle(m_tabs->tabText(i)) == caption)
            return i;
    }
    return -1;
}

bool Ribbon::eventFilter(QObject *watched, QEvent *event)
{
    // The call is queued so it runs after the tab bar has switched to the new page.
    if (watched == m_tabs->tabBar() && event->type() == QEvent::Shortcut)
        QMetaObject::invokeMethod(this, &Ribbon::focusCurrentPage, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

// The keyboard goes to the first command that can run, so that its letter and the arrow keys
// work at once.
void Ribbon::focusCurrentPage()
{
    // Focus goes to the first visible, enabled tool button, or to the page itself when there is
    // none.
    QWidget *page = m_tabs->currentWidget();
    if (!page)
        return;
    for (QToolButton *b : page->findChildren<QToolButton *>()) {
        if (b->isVisibleTo(page) && b->isEnabled()) {
            b->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
    page->setFocus(Qt::ShortcutFocusReason);
}

void Ribbon::addKey(QWidget *page, const QString &tab, const QString &caption, QChar letter,
                    QToolButton *target, QAction *action)
{
    // A null letter means the command has no key, and then it gets no tooltip either.
    if (letter.isNull())
        return;
    const QString keys = RibbonKeys::describe(RibbonKeys::tabLetter(tab), letter);
    m_keys.insert(caption.trimmed(), keys);
    const QString tip = QStringLiteral("%1 (%2)").arg(caption.trimmed(), keys);
    if (action)
        action->setToolTip(tip);
    else
        target->setToolTip(tip);
    // The shortcut is the bare letter; its context makes it fire only while focus is inside this
    // page.
    auto *shortcut = new QShortcut(QKeySequence(letter.unicode()), page);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // A command the role rules hide or whose screen is missing does not run from its key either.
    connect(shortcut, &QShortcut::activated, this, [target, action, page] {
        // The check runs at each key press, so role hiding and enabling applied later are
        // honoured.
        if (!target->isVisibleTo(page))
            return;
        if (action) {
            if (action->isEnabled())
                action->trigger();
        } else if (target->isEnabled()) {
            target->click();
        }
    });
}

QWidget *Ribbon::buildTab(const QString &tab)
{
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(2);
    QStringList captions;
    // All captions of the tab are gathered first so that commandLetters() can choose distinct
    // letters across the whole tab.
    for (const Command &c : commands()) {
        if (tab == QLatin1String(c.tab))
            captions.append(QLatin1String(c.caption));
    }
    const QList<QChar> letters = RibbonKeys::commandLetters(captions);
    QMenu *contractMenu = nullptr;
    QToolButton *dropDown = nullptr;
    for (const Command &c : commands()) {
        if (tab != QLatin1String(c.tab))
            continue;
        const QString caption = QLatin1String(c.caption);
        // letters.value() gives a null QChar when a caption has no letter, which addKey() skips.
        const QChar letter = letters.value(captions.indexOf(caption));
        if (tab == QLatin1String("Contract")) {
            // One drop-down button, "Contract of Services", carries the contract commands.
            if (!contractMenu) {
                dropDown = new QToolButton(page);
                dropDown->setObjectName(QStringLiteral("Contract of Services"));
                dropDown->setText(QStringLiteral("Contract of Services"));
                dropDown->setIcon(RibbonIcons::forCommand(dropDown->text()));
                dropDown->setIconSize(QSize(32, 32));
                dropDown->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                dropDown->setPopupMode(QToolButton::InstantPopup);
                dropDown->setAutoRaise(true);
                contractMenu = new QMenu(dropDown);
                contractMenu->setToolTipsVisible(true);
                dropDown->setMenu(contractMenu);
                row->addWidget(dropDown);
                m_buttons.insert(dropDown->text(), dropDown);
            }
            QAction *action = contractMenu->addAction(RibbonIcons::forCommand(caption), caption);
            action->setObjectName(caption);
            // With an action, the tooltip goes on the action and the shortcut checks the
            // drop-down's visibility and the action's enabled state.
            addKey(page, tab, caption, letter, dropDown, action);
            action->setEnabled(screenExists(c));
            connect(action, &QAction::triggered, this, [this, c] { trigger(c); });
            continue;
        }
        // The separator goes before the "Special Payroll" button, and is kept so applyRoles() can
        // hide it.
        if (caption == QLatin1String("Special Payroll")) {
            auto *line = new QFrame(page);
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            m_separator = line;
            row->addWidget(line);
        }
        QToolButton *button = buildButton(c, page);
        addKey(page, tab, caption, letter, button, nullptr);
        row->addWidget(button);
    }
    row->addStretch(1);
    return page;
}

QToolButton *Ribbon::buildButton(const Command &c, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    const QString caption = QLatin1String(c.caption);
    // The object name and m_buttons key keep the caption untrimmed, while the text and m_keys use
    // the trimmed form.
    button->setObjectName(caption);
    button->setText(caption.trimmed());
    button->setIcon(RibbonIcons::forCommand(caption));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setMinimumWidth(84);
    button->setEnabled(screenExists(c));
    button->setVisible(!c.hiddenAtStart);
    connect(button, &QToolButton::clicked, this, [this, c] { trigger(c); });
    m_buttons.insert(caption, button);
    return button;
}

void Ribbon::trigger(const Command &c)
{
    switch (c.kind) {
    case Kind::None:
        break;
    case Kind::Frame:
        emit frameRequested(QLatin1String(c.screen));
        break;
    case Kind::Dialog:
        emit dialogRequested(QLatin1String(c.screen));
        break;
    case Kind::LogOut:
        emit logOutRequested();
        break;
    case Kind::Exit:
        emit exitRequested();
        break;
    case Kind::Biometric:
        emit biometricRequested(QLatin1String(c.screen));
        break;
    }
}

void Ribbon::applyRoles(const RoleValues &roles)
{
    const HiddenCommands hidden = Roles::hiddenBy(roles);
    for (const QString &tab : hidden.tabs) {
        const int index = tabIndex(tab);
        // The tab is looked up by its plain caption before the text is reset, so tabIndex() still
        // finds it.
        m_tabs->setTabVisible(index, false);
        // Without its mark the hidden tab gives up its Alt key too.
        m_tabs->setTabText(index, tab);
    }
    for (const QString &caption : hidden.buttons) {
        // Captions with no button are skipped.
        if (QToolButton *b = button(caption))
            b->setVisible(false);
    }
    if (hidden.specialPayrollSeparator && m_separator)
        m_separator->setVisible(false);
}

// Meant to run after screens are registered: buttons are found by caption and contract actions by
// object name, and both take the current result of screenExists().
void Ribbon::refreshEnabled()
{
    for (const Command &c : commands()) {
        if (QToolButton *b = button(QLatin1String(c.caption)))
            b->setEnabled(screenExists(c));
        for (QAction *a : m_tabs->findChildren<QAction *>(QLatin1String(c.caption)))
            a->setEnabled(screenExists(c));
    }
}
