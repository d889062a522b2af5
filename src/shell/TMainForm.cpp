#include "shell/TMainForm.h"

#include "db/DataCon.h"
#include "shell/Ribbon.h"
#include "shell/TFormData.h"
#include "shell/TLogin_Frames.h"
#include "shell/TSign_upForms.h"
#include "shell/TWelcome_Forms.h"
#include "shell/Watermark.h"
#include "ui/AppState.h"
#include "ui/ScreenRegistry.h"
#include "ui/TFrameBaseMenu.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

TMainForm *MainForm = nullptr;

namespace {

bool isHomeOrLogin(const QObject *frame)
{
    const QString name = QLatin1String(frame->metaObject()->className());
    return name == QLatin1String("THome_frames") || name == QLatin1String("TLogin_Frames");
}

} // namespace

TMainForm::TMainForm(TDataCon &con, TFormData &formData, QWidget *parent)
    : QMainWindow(parent), m_con(con), m_formData(formData),
      m_inif(SettingsFile::forProgram(IniName))
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Talvoro"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_ribbon = new Ribbon(central);
    m_ribbon->tabs()->setVisible(false);
    column->addWidget(m_ribbon->tabs());
    m_container = new QWidget(central);
    m_container->setObjectName(QStringLiteral("PanelContainer"));
    auto *containerLayout = new QVBoxLayout(m_container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_container, 1);
    setCentralWidget(central);

    m_skinPanel = buildSkinPanel();
    m_watermark = Watermark::create(central);
    m_watermark->hide();
    buildStatusBar();
    if (!restorePlacement())
        placeFirstWindow();

    m_signUp = new TSign_upForms(m_con, this);

    connect(m_ribbon, &Ribbon::frameRequested, this,
            [this](const QString &name) { CreateNewFrame(name, sender()); });
    connect(m_ribbon, &Ribbon::biometricRequested, this,
            [this](const QString &name) { CreateNewFrame(name, sender()); });
    connect(m_ribbon, &Ribbon::dialogRequested, this, &TMainForm::openDialog);
    connect(m_ribbon, &Ribbon::logOutRequested, this, &TMainForm::logOut);
    connect(m_ribbon, &Ribbon::exitRequested, this, &QWidget::close);
    connect(m_ribbon->tabs(), &QTabWidget::currentChanged, this, &TMainForm::onTabChanged);
    MainForm = this;
    ScreenRegistry::setMainWindow(this);
}

TMainForm::~TMainForm()
{
    AppState::setProgressBar(nullptr);
    if (ScreenRegistry::mainWindow() == this)
        ScreenRegistry::setMainWindow(nullptr);
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::buildStatusBar()
{
    // Hidden while nothing runs, the progress bar then takes no room: the clock starts at the
    // left edge instead of after an empty gap.
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("sProgressBar1"));
    m_progress->setFixedWidth(200);
    m_progress->setMaximumHeight(16);
    m_progress->hide();
    AppState::setProgressBar(m_progress);

    m_dateLabel = new QLabel(this);
    m_dateLabel->setFixedWidth(250);
    m_timeLabel = new QLabel(this);
    m_timeLabel->setFixedWidth(200);
    auto *credit = new QLabel(QStringLiteral("Talvoro"), this);
    credit->setFixedWidth(70);
    credit->setAlignment(Qt::AlignCenter);
    statusBar()->addWidget(m_progress);
    statusBar()->addWidget(m_dateLabel);
    statusBar()->addWidget(m_timeLabel);
    statusBar()->addWidget(credit);
    m_formData.startClock(m_dateLabel, m_timeLabel);
}

QWidget *TMainForm::buildSkinPanel()
{
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    m_skinBox = new QComboBox(panel);
    m_skinBox->addItems(TFormData::skinNames());
    m_skinBox->setCurrentText(m_formData.skinName());
    // A skin set from code (the screenshots' dark pictures) shows in the box too.
    connect(&m_formData, &TFormData::skinChanged, m_skinBox, [this](const QString &name) {
        const QSignalBlocker quiet(m_skinBox);
        m_skinBox->setCurrentText(name);
    });
    m_skinBox->setToolTip(QStringLiteral("Skin"));
    m_skinBox->setMinimumContentsLength(6);
    m_skinBox->view()->setMinimumWidth(m_skinBox->view()->sizeHintForColumn(0) + 24);
    m_customDpi = new QCheckBox(QStringLiteral("Custom DPI"), panel);
    m_dpi = new QSpinBox(panel);
    m_dpi->setRange(48, 300);
    m_dpi->setSingleStep(1);
    m_dpi->setValue(96);
    m_dpi->setEnabled(false);
    // Only the selector gives way when room is short (see placeOverlays).
    m_customDpi->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_dpi->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_skinBox);
    row->addWidget(m_customDpi);
    row->addWidget(m_dpi);
    panel->adjustSize();

    connect(m_skinBox, &QComboBox::currentTextChanged, this,
            [this](const QString &name) { m_formData.setSkin(name); });
    connect(m_customDpi, &QCheckBox::toggled, m_dpi, &QWidget::setEnabled);
    connect(m_dpi, &QSpinBox::editingFinished, this, [this] {
        // Qt fixes the scale of a running program; the new DPI applies from the next start.
        m_inif.setText("Control", "CustomDPI", QString::number(m_dpi->value()));
        statusBar()->showMessage(
            QStringLiteral("The new size takes effect the next time Talvoro starts."), 8000);
    });
    return panel;
}

bool TMainForm::restorePlacement()
{
    const int left = m_inif.number("Control", "Left", -1);
    const int top = m_inif.number("Control", "Top", -1);
    const int width = m_inif.number("Control", "Width", -1);
    const int height = m_inif.number("Control", "Height", -1);
    if (left == -1 || top == -1 || width == -1 || height == -1)
        return false;
    // The saved size comes back; the window is centred on the screen.
    resize(qMax(width, kMinimumWidth), qMax(height, kMinimumHeight));
    centreOnScreen();
    return true;
}

void TMainForm::placeFirstWindow()
{
    // The design size, widened where the screen allows so that the skin panel shows at its
    // natural width beside the tabs; never below the minimum.
    int width = kSkinPanelMinimumX + 1 + m_skinPanel->sizeHint().width() + kSkinPanelMargin;
    if (const QScreen *s = screen())
        width = qMin(width, s->availableGeometry().width());
    resize(qMax(width, kMinimumWidth), kDesignHeight);
    centreOnScreen();
}

void TMainForm::centreOnScreen()
{
    // move() places the frame, so the frame is what gets centred; before the window is shown
    // its size is the client's.
    const QSize outer = frameGeometry().size();
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2));
}

void TMainForm::saveSettings()
{
    if (!isMaximized()) {
        m_inif.setText("Control", "Left", QString::number(x()));
        m_inif.setText("Control", "Top", QString::number(y()));
        m_inif.setText("Control", "Width", QString::number(width()));
        m_inif.setText("Control", "Height", QString::number(height()));
    }
    m_inif.setText("Control", "SkinDirectory",
                   QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Skins")));
    m_inif.setText("Control", "SkinName", m_formData.skinName());
    m_inif.setText("Control", "SkinActive",
                   m_formData.skinActive() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Now the frame's decoration is known (where the platform tells it), the frame is centred.
    centreOnScreen();
    m_dpi->setValue(m_inif.number("Control", "CustomDPI", logicalDpiX()));
    CreateNewFrame(QStringLiteral("TLogin_Frames"), this);
    // The splash opens once the window is painted, with the log-in frame behind it.
    QTimer::singleShot(0, this, &TMainForm::showSplash);
}

void TMainForm::showSplash()
{
    if (!qEnvironmentVariableIsSet("TALVORO_NO_SPLASH")) {
        auto *splash = new TWelcome_Forms(m_con, m_inif, this);
        splash->setAttribute(Qt::WA_DeleteOnClose);
        splash->exec();
    }
    emit startupFinished();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    saveSettings();
    m_formData.stopClock();
    event->accept();
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    placeOverlays();
}

void TMainForm::placeOverlays()
{
    // Where room is short the skin selector gives up width first (its list still shows whole
    // names), so that the panel fits beside the tabs at the minimum window width on any font.
    const int room = width() - kSkinPanelMargin - kSkinPanelMinimumX - 1;
    const QSize natural = m_skinPanel->sizeHint();
    m_skinPanel->resize(qBound(m_skinPanel->minimumSizeHint().width(), room, natural.width()),
                        natural.height());
    m_skinPanel->move(width() - m_skinPanel->width() - kSkinPanelMargin, 2);
    // The panel shows only where the window is wide enough to leave the tabs room.
    m_skinPanel->setVisible(m_skinPanel->x() > kSkinPanelMinimumX);
    m_skinPanel->raise();
    const QWidget *area = centralWidget();
    m_watermark->move(area->width() - m_watermark->width() - 50,
                      area->height() - m_watermark->height() - 50);
    m_watermark->raise();
}

TFrameBaseMenu *TMainForm::CreateNewFrame(const QString &className, QObject *sender)
{
    if (!ScreenRegistry::hasFrame(className))
        return nullptr;
    QPointer<TFrameBaseMenu> oldFrame = m_currentFrame;
    // The command of the screen already shown gives a fresh one: the old one goes first.
    if (oldFrame && QLatin1String(oldFrame->metaObject()->className()) == className) {
        oldFrame->BeforeDestruct();
        delete oldFrame.data();
        oldFrame = nullptr;
    }
    TFrameBaseMenu *frame = ScreenRegistry::createFrame(className);
    frame->hide();
    m_currentFrame = frame;
    UpdateFrame(sender);
    if (oldFrame) {
        if (isHomeOrLogin(oldFrame))
            m_watermark->setVisible(true);
        oldFrame->BeforeDestruct();
        delete oldFrame.data();
    }
    if (isHomeOrLogin(frame))
        m_watermark->setVisible(false);
    placeOverlays();
    emit frameChanged(frame);
    return frame;
}

void TMainForm::UpdateFrame(QObject *)
{
    TFrameBaseMenu *frame = m_currentFrame;
    frame->setParent(m_container);
    m_container->layout()->addWidget(frame);
    UpdateFrameControls();
    frame->setVisible(true);
    frame->update();
    if (auto *login = qobject_cast<TLogin_Frames *>(frame))
        connect(login, &TLogin_Frames::loggedIn, this, &TMainForm::enterLoggedIn);
}

void TMainForm::UpdateFrameControls()
{
    if (m_currentFrame)
        m_currentFrame->AfterCreation();
}

void TMainForm::onTabChanged(int index)
{
    if (m_selectingTabFromCode || !m_currentFrame)
        return;
    const QString current = QLatin1String(m_currentFrame->metaObject()->className());
    if (index == 1 && current != QLatin1String("THome_frames"))
        CreateNewFrame(QStringLiteral("THome_frames"), m_ribbon->tabs());
    else if (index == 2 && current != QLatin1String("TEmployees_Homes"))
        CreateNewFrame(QStringLiteral("TEmployees_Homes"), m_ribbon->tabs());
}

void TMainForm::openDialog(const QString &className)
{
    ScreenRegistry::execDialog(className);
}

void TMainForm::enterLoggedIn(const AccountService::Account &account)
{
    if (account.roles)
        m_ribbon->applyRoles(*account.roles);
    m_progress->hide();
    userid = account.end_userid;
    // Selecting the tab from code does not open the home frame: the log-in frame stays.
    m_selectingTabFromCode = true;
    m_ribbon->tabs()->setCurrentIndex(1);
    m_ribbon->tabs()->setVisible(true);
    m_selectingTabFromCode = false;
    placeOverlays();
}

void TMainForm::logOut()
{
    m_ribbon->tabs()->setVisible(false);
    CreateNewFrame(QStringLiteral("TLogin_Frames"), this);
}
