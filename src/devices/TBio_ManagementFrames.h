#pragma once

#include "devices/DeviceJobs.h"
#include "devices/DeviceRegistry.h"
#include "devices/clock/PingPass.h"
#include "ui/TFrameBaseMenu.h"

#include <functional>

class DeviceOptionsPopup;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;
class TDataCon;

// "BIOMETRIC MANAGEMENT": the office time clocks, which of them answer (pinged every second,
// all at once, off the window's thread) and the commands sent to them from the device-options
// popup. Commands run off the window's thread too; their outcome is always shown.
class TBio_ManagementFrames : public TFrameBaseMenu
{
    Q_OBJECT

public:
    // Status images of an item: not yet pinged, answered, did not answer.
    enum Image { NoAnswer = 0, Answered = 1, NotPinged = 2 };
    using Pinger = std::function<QList<bool>(const QList<PingPass::Target> &)>;

    explicit TBio_ManagementFrames(TDataCon &con, QWidget *parent = nullptr);
    ~TBio_ManagementFrames() override;

    QListWidget *deviceList() const { return m_list; }
    QComboBox *viewOptions() const { return m_view; }
    QPushButton *newButton() const { return m_new; }
    DeviceOptionsPopup *popup() const { return m_popup; }
    QTimer *pingTimer() const { return m_timer; }

    // Replaces the pings (tests answer for the clocks).
    void setPinger(Pinger pinger) { m_pinger = std::move(pinger); }
    int image(const QString &ip) const;
    void setImage(const QString &ip, int image);

    void loadList();
    void newDevice();
    // A mouse press on an item, as the list reports it.
    void itemPressed(QListWidgetItem *item, Qt::MouseButton button, const QPoint &globalPos);
    void choose(const QString &entry);

signals:
    // A ping pass has been applied to the list.
    void pinged();
    // A command's outcome has been shown.
    void commandFinished(const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFrame();
    void setViewStyle(const QString &option);
    void pingPass();
    void applyPings(int generation, const QList<bool> &answered);
    QListWidgetItem *itemOf(const QString &ip) const;
    std::optional<DeviceRegistry::Connection> chosenClock();
    void runCommand(const QString &entry, const DeviceRegistry::Connection &clock);
    void getRecords(const DeviceRegistry::Connection &clock);
    void finishCommand(const QString &message, QMessageBox::Icon icon);
    void removeDevice();
    void updateDevice();
    void readRecords();

    TDataCon &m_con;
    DeviceRegistry m_registry;
    QListWidget *m_list = nullptr;
    QComboBox *m_view = nullptr;
    QPushButton *m_new = nullptr;
    DeviceOptionsPopup *m_popup = nullptr;
    QTimer *m_timer = nullptr;
    Pinger m_pinger;
    DeviceJobs::Alive m_alive = std::make_shared<std::atomic<bool>>(true);
    int m_generation = 0;
    bool m_pinging = false;
};
