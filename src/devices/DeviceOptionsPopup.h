#pragma once

#include <QFrame>
#include <QMap>

class QPushButton;
class QVBoxLayout;

// The device-options popup: opens at the mouse over the device list. A clock that answered
// (status "1") offers six entries, any other two; "x" closes it. While a command runs the popup
// stays open with a busy cursor and its entries disabled.
class DeviceOptionsPopup : public QFrame
{
    Q_OBJECT

public:
    static const QStringList &allEntries();
    static const QStringList &offlineEntries();

    explicit DeviceOptionsPopup(QWidget *parent = nullptr);

    void open(const QString &ip, const QString &status, const QPoint &globalPos);
    const QString &ip() const { return m_ip; }
    const QString &status() const { return m_status; }
    // The captions of the entries shown, in order.
    QStringList shownEntries() const;
    QPushButton *entry(const QString &caption) const { return m_entries.value(caption); }
    QPushButton *closeButton() const { return m_close; }

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

signals:
    void chosen(const QString &entry);

private:
    QMap<QString, QPushButton *> m_entries;
    QPushButton *m_close;
    QString m_ip;
    QString m_status;
    bool m_busy = false;
};

// The power symbol of a device item: 2 amber (not yet pinged), 1 green (answered), 0 red.
namespace DeviceIcons {
QIcon status(int image);
}
