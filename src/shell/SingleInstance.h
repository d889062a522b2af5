#pragma once

#include <QLocalServer>
#include <QObject>
#include <QPointer>

class QWidget;

// Keeps one running program per user: the first start listens on a local socket in the user's
// runtime directory; a second start connects, checks that the program answering runs as the
// same user, asks it to come to the front, and ends.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString &name = defaultName(), QObject *parent = nullptr);

    static QString defaultName();

    // True when another instance answered and was asked to activate itself.
    bool activateRunning();
    // Starts listening; false when the name cannot be taken.
    bool listen();
    // The window to restore and raise when a second start knocks.
    void setWindow(QWidget *window) { m_window = window; }

signals:
    void activationRequested();

private:
    void activate();

    QString m_name;
    QLocalServer m_server;
    QPointer<QWidget> m_window;
};
