#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class SettingsFile;
class TDataCon;

// The splash: "Please Wait for System Connections" while every named statement is prepared on
// the server, then the version check against jo_update.
//
// A newer updater is started only when its SHA-256 equals upControl/UpdaterSha256 of the
// settings file, which the administrator sets; otherwise the user is told that a new version
// exists but could not be verified, and the program goes on.
class TWelcome_Forms : public QDialog
{
    Q_OBJECT

public:
    TWelcome_Forms(TDataCon &con, SettingsFile &settings, QWidget *parent = nullptr);
    ~TWelcome_Forms() override;

    // What the version check decided (for tests and the log).
    enum class Outcome { Pending, UpToDate, Updating, Unverified, Failed };
    Outcome outcome() const { return m_outcome; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void start();
    void warmedUp();
    void failed(const QString &message);
    void checkVersion();
    bool startUpdater(const QByteArray &program, const QString &fileName);

    TDataCon &m_con;
    SettingsFile &m_settings;
    QLabel *m_status;
    QProgressBar *m_marquee;
    QProgressBar *m_progress;
    QString m_updaterName;
    QString m_newest;
    Outcome m_outcome = Outcome::Pending;
    bool m_started = false;
};
