/*
 * Frame that lists the time clocks, shows whether each one answers, and runs commands on a chosen
 * clock from a popup. loadList fills the list from DeviceRegistry and starts a one-second timer
 * whose ticks launch background ping passes through DeviceJobs, one pass at a time, matched to the
 * list by a generation counter. A press on an item opens DeviceOptionsPopup, whose choice goes
 * through choose to the form, a removal, the punch list or a background command. A command keeps
 * the popup busy until finishCommand. The shared m_alive flag ties every background job to the
 * frame's lifetime.
 */
#include "devices/TBio_ManagementFrames.h"

#include "db/DataCon.h"
#include "devices/DeviceOptionsPopup.h"
#include "devices/PunchStore.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// These item data roles hold the row id, the port and the current status image. The status image
// decides which popup entries a clock offers.
constexpr int KeyRole = Qt::UserRole;
constexpr int PortRole = Qt::UserRole + 1;
constexpr int ImageRole = Qt::UserRole + 2;

const QString kForm = QStringLiteral("NewDevice_Form");

} // namespace

TBio_ManagementFrames::TBio_ManagementFrames(TDataCon &con, QWidget *parent)
    : TFrameBaseMenu(parent), m_con(con), m_registry(con),
      m_pinger([](const QList<PingPass::Target> &targets) { return PingPass::run(targets, 200); })
{
    setObjectName(QStringLiteral("TBio_ManagementFrames"));
    buildFrame();
    m_popup = new DeviceOptionsPopup(this);
    connect(m_popup, &DeviceOptionsPopup::chosen, this, &TBio_ManagementFrames::choose);
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TBio_ManagementFrames::pingPass);
    loadList();
}

TBio_ManagementFrames::~TBio_ManagementFrames()
{
    // A ping pass or command still running finishes on its own; its report is dropped.
    *m_alive = false;
    m_timer->stop();
}

void TBio_ManagementFrames::buildFrame()
{
    auto *title = new QLabel(QStringLiteral("BIOMETRIC MANAGEMENT"), this);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    title->setFont(big);
    m_new = new QPushButton(QStringLiteral("New Device"), this);
    m_view = Fields::list(
        this, {QStringLiteral("Top Icons"), QStringLiteral("Small Icons"), QStringLiteral("List")});
    auto *bar = new QHBoxLayout;
    bar->addWidget(m_new);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("View Options"), this));
    bar->addWidget(m_view);
    bar->addStretch(1);

    auto *caption = new QLabel(QStringLiteral("List of Devices"), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    // Presses are caught on the viewport so that any mouse button on an item reaches itemPressed.
    m_list->viewport()->installEventFilter(this);
    setViewStyle(m_view->currentText());

    auto *column = new QVBoxLayout(this);
    column->addWidget(title);
    column->addLayout(bar);
    column->addWidget(caption);
    column->addWidget(m_list, 1);

    connect(m_new, &QPushButton::clicked, this, &TBio_ManagementFrames::newDevice);
    connect(m_view, &QComboBox::currentTextChanged, this, &TBio_ManagementFrames::setViewStyle);
}

void TBio_ManagementFrames::setViewStyle(const QString &option)
{
    if (option == QLatin1String("List")) {
        m_list->setViewMode(QListView::ListMode);
        // An empty grid size turns the icon grid off for list mode.
        m_list->setGridSize(QSize());
        m_list->setIconSize(QSize(16, 16));
        m_list->setSpacing(1);
        return;
    }
    m_list->setViewMode(QListView::IconMode);
    m_list->setFlow(QListView::LeftToRight);
    m_list->setWrapping(true);
    const bool large = option != QLatin1String("Small Icons");
    m_list->setIconSize(large ? QSize(48, 48) : QSize(16, 16));
    // Large icons are spaced 110 across; the grid keeps the items arranged from the top.
    m_list->setGridSize(large ? QSize(110, 84) : QSize(110, 36));
}

void TBio_ManagementFrames::loadList()
{
    // The timer stops while the list is rebuilt and restarts afterwards, so no pass starts on a
    // half-filled list.
    m_timer->stop();
    ++m_generation; // a pass still running reports on the old list: dropped
    m_list->clear();
    for (const DeviceRegistry::Entry &e : m_registry.entries()) {
        // Every item starts as NotPinged, so it offers only the entries that need no connection
        // until a pass reports it answered.
        auto *item = new QListWidgetItem(DeviceIcons::status(NotPinged), e.zkteco_ipadd, m_list);
        item->setData(KeyRole, e.zkteco_deviceid);
        item->setData(PortRole, e.zkteco_port);
        item->setData(ImageRole, int(NotPinged));
    }
    m_timer->start();
}

void TBio_ManagementFrames::pingPass()
{
    // Only one pass runs at a time: ticks during a pass are skipped, and an empty list is not
    // pinged.
    if (m_pinging || m_list->count() == 0)
        return;
    QList<PingPass::Target> targets;
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem *item = m_list->item(i);
        // Targets are built in list order, and applyPings maps answers back by the same index.
        targets.append({item->text().trimmed(), quint16(item->data(PortRole).toUInt())});
    }
    m_pinging = true;
    const int generation = m_generation;
    // The pinger and targets are copied into the job, so the job reads no member of the frame.
    const Pinger pinger = m_pinger;
    DeviceJobs::start<QList<bool>>(
        m_alive, [pinger, targets] { return pinger(targets); },
        [this, generation](const QList<bool> &answered) { applyPings(generation, answered); });
}

void TBio_ManagementFrames::applyPings(int generation, const QList<bool> &answered)
{
    // m_pinging is cleared even for a stale pass, so the next tick can start a new one.
    m_pinging = false;
    if (generation != m_generation)
        return;
    for (int i = 0; i < m_list->count() && i < answered.size(); ++i)
        setImage(m_list->item(i)->text(), answered.at(i) ? Answered : NoAnswer);
    emit pinged();
}

QListWidgetItem *TBio_ManagementFrames::itemOf(const QString &ip) const
{
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->text() == ip)
            return m_list->item(i);
    }
    return nullptr;
}

int TBio_ManagementFrames::image(const QString &ip) const
{
    const QListWidgetItem *item = itemOf(ip);
    // -1 stands for an address that is not in the list.
    return item ? item->data(ImageRole).toInt() : -1;
}

void TBio_ManagementFrames::setImage(const QString &ip, int image)
{
    QListWidgetItem *item = itemOf(ip);
    // The icon is replaced only when the status changes, so a clock whose status stays the same is
    // not redrawn every second.
    if (!item || item->data(ImageRole).toInt() == image)
        return;
    item->setData(ImageRole, image);
    item->setIcon(DeviceIcons::status(image));
}

bool TBio_ManagementFrames::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        QListWidgetItem *item = m_list->itemAt(mouse->position().toPoint());
        if (item) {
            m_list->setCurrentItem(item);
            itemPressed(item, mouse->button(), mouse->globalPosition().toPoint());
            // The press is consumed for items, so the list's own press handling does not run for
            // them. Presses on empty space go to the base class.
            return true;
        }
    }
    return TFrameBaseMenu::eventFilter(watched, event);
}

void TBio_ManagementFrames::itemPressed(QListWidgetItem *item, Qt::MouseButton button,
                                        const QPoint &globalPos)
{
    // A clock that answered offers its commands on the right button only; any other shows
    // the two entries that need no connection, on any button.
    const bool answered = item->data(ImageRole).toInt() == Answered;
    if (answered && button != Qt::RightButton)
        return;
    // The popup receives "1" for a clock that answered and "0" otherwise.
    m_popup->open(item->text(), answered ? QStringLiteral("1") : QStringLiteral("0"), globalPos);
}

void TBio_ManagementFrames::newDevice()
{
    // The list is reloaded after the dialog closes, whether or not a device was added.
    ScreenRegistry::execDialog(kForm, {{QStringLiteral("mode"), QStringLiteral("save")}});
    loadList();
}

std::optional<DeviceRegistry::Connection> TBio_ManagementFrames::chosenClock()
{
    const QListWidgetItem *item = itemOf(m_popup->ip());
    if (!item)
        return std::nullopt;
    return m_registry.connection(item->data(KeyRole).toLongLong());
}

void TBio_ManagementFrames::choose(const QString &entry)
{
    // Any choice is ignored while a command is still running from the popup.
    if (m_popup->isBusy())
        return;
    if (entry == QLatin1String("Update Device"))
        return updateDevice();
    if (entry == QLatin1String("Remove Device"))
        return removeDevice();
    if (entry == QLatin1String("Read Records"))
        return readRecords();
    // The connection is read fresh by row id, so an edit made elsewhere since the list loaded is
    // used.
    const std::optional<DeviceRegistry::Connection> clock = chosenClock();
    if (!clock) {
        // Removed on another workstation meanwhile.
        m_popup->close();
        loadList();
        return;
    }
    runCommand(entry, *clock);
}

void TBio_ManagementFrames::runCommand(const QString &entry,
                                       const DeviceRegistry::Connection &clock)
{
    if (entry == QLatin1String("Get Records"))
        return getRecords(clock);
    // The popup stays busy until finishCommand, which stops choose from starting a second command.
    m_popup->setBusy(true);
    const bool setTime = entry == QLatin1String("Set Date/Time");
    DeviceJobs::start<DeviceJobs::Outcome>(
        m_alive,
        [clock, setTime] {
            // Any entry other than Get Records and Set Date/Time runs restart.
            return setTime ? DeviceJobs::setTime(clock) : DeviceJobs::restart(clock);
        },
        [this](const DeviceJobs::Outcome &o) { finishCommand(o.message, o.icon); });
}

void TBio_ManagementFrames::getRecords(const DeviceRegistry::Connection &clock)
{
    m_popup->setBusy(true);
    auto *progress = new QProgressDialog(QStringLiteral("Reading the attendance records..."),
                                         QString(), 0, 100, this);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(300);
    QPointer<QProgressDialog> bar(progress);
    // Progress reaches the bar on the window's thread, only while the frame and bar exist.
    const DeviceJobs::Alive alive = m_alive;
    const ClockSession::Progress report = [alive, bar](qint64 done, qint64 total) {
        // For example, 250 of 1000 gives 25, and a total of 0 shows 0 instead of dividing by zero.
        const int percent = total > 0 ? int(done * 100 / total) : 0;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alive, bar, percent] {
                if (*alive && bar)
                    bar->setValue(percent);
            },
            Qt::QueuedConnection);
    };
    DeviceJobs::start<DeviceJobs::LogRead>(
        m_alive, [clock, report] { return DeviceJobs::readLog(clock, report); },
        [this, clock, bar](const DeviceJobs::LogRead &read) {
            // The bar is removed whether the read succeeded or failed.
            if (bar)
                bar->deleteLater();
            if (!read.ok)
                return finishCommand(read.message, QMessageBox::Warning);
            // Storing happens in the completion callback, after the whole log has been read, as
            // one PunchStore statement.
            const PunchStore::Result r =
                PunchStore(m_con).store(clock.zkteco_deviceid, read.records);
            // Skipped records are not in the message; only the new count and the count read are
            // shown.
            finishCommand(QStringLiteral("%1 new punches stored (%2 read from the device).")
                              .arg(r.stored)
                              .arg(r.read),
                          QMessageBox::Information);
        });
}

void TBio_ManagementFrames::finishCommand(const QString &message, QMessageBox::Icon icon)
{
    // Busy is cleared before the popup closes, so the next time it opens it accepts choices again.
    m_popup->setBusy(false);
    m_popup->close();
    if (icon == QMessageBox::Information)
        Messages::information(this, message);
    else
        Messages::warning(this, message);
    emit commandFinished(message);
}

void TBio_ManagementFrames::updateDevice()
{
    // The address is read from the popup before closing it and is handed to the form as its ip
    // argument.
    const QString ip = m_popup->ip();
    m_popup->close();
    ScreenRegistry::execDialog(
        kForm, {{QStringLiteral("mode"), QStringLiteral("edit")}, {QStringLiteral("ip"), ip}});
    loadList();
}

void TBio_ManagementFrames::removeDevice()
{
    const QListWidgetItem *item = itemOf(m_popup->ip());
    // The key is read before the popup closes. A missing item closes the popup without asking
    // anything.
    const qint64 key = item ? item->data(KeyRole).toLongLong() : 0;
    m_popup->close();
    if (!item || !Messages::ask(this, QStringLiteral("Are you sure you want to delete?")))
        return;
    m_registry.remove(key);
    // The list is reloaded so the removed clock disappears and pinging starts again on the
    // remaining ones.
    loadList();
}

void TBio_ManagementFrames::readRecords()
{
    const QListWidgetItem *item = itemOf(m_popup->ip());
    m_popup->close();
    if (!item)
        return;
    // The punch dialog receives the row id for its query and the address for display.
    ScreenRegistry::execDialog(
        QStringLiteral("TDevice_punchForms"),
        {{QStringLiteral("zkteco_deviceid"), item->data(KeyRole).toLongLong()},
         {QStringLiteral("zkteco_ipadd"), item->text()}});
}
