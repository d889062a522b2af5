#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

class QLabel;

// The second data module: the skin manager and the status-bar clock.
//
// Skins are Qt styles with a palette: the built-in "Talvoro Light", "Talvoro Dark", and the
// plain styles Qt offers on this machine.
class TFormData : public QObject
{
    Q_OBJECT

public:
    static constexpr char kBuiltInSkin[] = "Talvoro Light";

    explicit TFormData(QObject *parent = nullptr);

    static QStringList skinNames();
    QString skinName() const { return m_skin; }
    bool skinActive() const { return true; }
    // Applies the skin to the application; an unknown name keeps the current skin.
    void setSkin(const QString &name);

    // Starts the clock: every second, myDate and the two labels are brought up to date.
    void startClock(QLabel *dateLabel, QLabel *timeLabel);
    void stopClock() { m_clock.stop(); }
    bool clockRunning() const { return m_clock.isActive(); }
    void tick();

signals:
    // The skin in use changed (by the skin box or from code).
    void skinChanged(const QString &name);

private:
    QTimer m_clock;
    QLabel *m_dateLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QString m_skin;
};
