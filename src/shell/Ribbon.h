#pragma once

#include "core/Roles.h"

#include <QHash>
#include <QObject>
#include <QString>

class QTabWidget;
class QToolButton;
class QWidget;

// The ribbon of the main window: eight tabs ("Menu" ... "Library") with their command buttons.
//
// Each command opens a frame or a modal dialog by class name through the screen registry; a
// command whose screen does not exist yet is shown disabled. Buttons and tabs are found by
// caption, which is what the role rules name.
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
    QWidget *specialPayrollSeparator() const { return m_separator; }
    int tabIndex(const QString &caption) const;

    // Hides what the role values hide; never shows anything.
    void applyRoles(const RoleValues &roles);
    // Re-enables commands whose screens were registered after the ribbon was built.
    void refreshEnabled();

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

    QTabWidget *m_tabs;
    QHash<QString, QToolButton *> m_buttons;
    QWidget *m_separator = nullptr;
};
