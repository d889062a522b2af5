#pragma once

#include "core/Roles.h"

#include <QHash>
#include <QObject>
#include <QString>

class QTabWidget;
class QToolButton;
class QAction;
class QEvent;
class QWidget;

// The ribbon of the main window: eight tabs ("Menu" ... "Library") with their command buttons.
//
// Each command opens a frame or a modal dialog by class name through the screen registry; a
// command whose screen does not exist yet is shown disabled. Buttons and tabs are found by
// caption, which is what the role rules name. Every command has a key (see RibbonKeys): Alt + the
// tab's underlined letter, then the command's letter.
class Ribbon : public QObject
{
    Q_OBJECT

public:
    enum class Kind { None, Frame, Dialog, LogOut, Exit, Biometric };

    struct Command
    {
        const char *tab;
        const char *caption;
        Kind kind;
        const char *screen; // class name of the frame or dialog
        bool hiddenAtStart = false;
    };

    static const QList<Command> &commands();

    explicit Ribbon(QWidget *parent);

    QTabWidget *tabs() const { return m_tabs; }
    QToolButton *button(const QString &caption) const { return m_buttons.value(caption); }
    // The keys of a command, e.g. "Alt+P, T"; empty for a caption that is no command.
    QString keys(const QString &caption) const { return m_keys.value(caption.trimmed()); }
    QWidget *specialPayrollSeparator() const { return m_separator; }
    int tabIndex(const QString &caption) const;

    // Hides what the role values hide; never shows anything.
    void applyRoles(const RoleValues &roles);
    // Re-enables commands whose screens were registered after the ribbon was built.
    void refreshEnabled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void frameRequested(const QString &className);
    void dialogRequested(const QString &className);
    void logOutRequested();
    void exitRequested();
    void biometricRequested(const QString &className);

private:
    QWidget *buildTab(const QString &tab);
    QToolButton *buildButton(const Command &command, QWidget *parent);
    void trigger(const Command &command);
    // The command's letter on its tab page, runs it while the keyboard is on the page.
    void addKey(QWidget *page, const QString &tab, const QString &caption, QChar letter,
                QToolButton *target, QAction *action);
    void focusCurrentPage();

    QTabWidget *m_tabs;
    QHash<QString, QToolButton *> m_buttons;
    QHash<QString, QString> m_keys;
    QWidget *m_separator = nullptr;
};
