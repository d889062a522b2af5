#pragma once

#include "db/AccountService.h"
#include "ui/SettingsFile.h"
#include "ui/TFrameBaseMenu.h"

#include <QMainWindow>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QSpinBox;
class Ribbon;
class TDataCon;
class TFormData;
class TSign_upForms;

// The main window: the ribbon, the container that shows one working frame at a time, the
// status bar with the shared progress bar and the clock, and the skin and DPI panel.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int kMinimumWidth = 1285;
    static constexpr int kMinimumHeight = 652;
    // Design client height plus the ribbon: the first window's height.
    static constexpr int kDesignHeight = 613 + 80;
    // The skin panel shows only while its left edge lies beyond this x, clear of the tabs.
    static constexpr int kSkinPanelMinimumX = 1015;
    static constexpr int kSkinPanelMargin = 4;

    TMainForm(TDataCon &con, TFormData &formData, QWidget *parent = nullptr);
    ~TMainForm() override;

    // Replaces the current frame with a new frame of that class (a fresh one when the class is
    // the one already shown). Returns the new frame, or nullptr when no such frame exists.
    TFrameBaseMenu *CreateNewFrame(const QString &className, QObject *sender = nullptr);
    TFrameBaseMenu *currentFrame() const { return m_currentFrame; }

    Ribbon *ribbon() const { return m_ribbon; }
    QWidget *panelContainer() const { return m_container; }
    QLabel *watermark() const { return m_watermark; }
    QWidget *skinPanel() const { return m_skinPanel; }
    QProgressBar *progressBar() const { return m_progress; }
    SettingsFile &Inif() { return m_inif; }
    TSign_upForms *signUpForm() const { return m_signUp; }

    // After a successful log-in: roles applied, ribbon shown with "Home" selected.
    void enterLoggedIn(const AccountService::Account &account);
    // "Log-out": ribbon hidden, a new log-in frame.
    void logOut();
    // Saves placement and skin as closing does (also used by tests).
    void saveSettings();

signals:
    void frameChanged(TFrameBaseMenu *frame);
    // The splash has closed: the log-in frame is ready for the user.
    void startupFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildStatusBar();
    QWidget *buildSkinPanel();
    // Size and centre from the settings file; false when it holds no placement.
    bool restorePlacement();
    // A first start: centred, at least the minimum size, the skin panel shown.
    void placeFirstWindow();
    void centreOnScreen();
    void UpdateFrame(QObject *sender);
    void UpdateFrameControls();
    void placeOverlays();
    void onTabChanged(int index);
    void openDialog(const QString &className);
    void showSplash();

    TDataCon &m_con;
    TFormData &m_formData;
    SettingsFile m_inif;
    Ribbon *m_ribbon = nullptr;
    QWidget *m_container = nullptr;
    QLabel *m_watermark = nullptr;
    QWidget *m_skinPanel = nullptr;
    QComboBox *m_skinBox = nullptr;
    QCheckBox *m_customDpi = nullptr;
    QSpinBox *m_dpi = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_dateLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    TSign_upForms *m_signUp = nullptr;
    QPointer<TFrameBaseMenu> m_currentFrame;
    bool m_shownOnce = false;
    bool m_selectingTabFromCode = false;
};

extern TMainForm *MainForm;
