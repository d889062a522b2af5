#include "shell/Screenshots.h"

#include "db/DataCon.h"

#include "shell/Ribbon.h"
#include "shell/TEmployees_Homes.h"
#include "shell/TFormData.h"
#include "shell/TLogin_Frames.h"
#include "shell/TMainForm.h"
#include "shell/TSign_upForms.h"
#include "shell/TWelcome_Forms.h"
#include "ui/Messages.h"
#include "ui/ScreenRegistry.h"
#include "ui/TFrameBaseMenu.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QSemaphore>
#include <QTabWidget>
#include <QThreadPool>
#include <atomic>
#include <cstdio>

namespace Screenshots {
namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The widget as a screen of scale factor 2 shows it: the same layout, every line and glyph
// drawn with twice the pixels, icons from their large sizes.
QImage atScale2(QWidget *widget)
{
    QPixmap picture(widget->size() * 2);
    picture.setDevicePixelRatio(2);
    picture.fill(widget->palette().color(QPalette::Window));
    widget->render(&picture);
    return picture.toImage();
}

// Takes each picture three times: as it is, at scale factor 2 and in the dark skin, and keeps
// the time the two extra pictures take. Files are written on other threads while the next
// picture is taken (PNG compression of the large pictures takes longer than drawing them), with
// a few pictures at most waiting.
class Camera
{
public:
    Camera(TFormData &skins, const QString &dir) : m_skins(skins), m_dir(dir), m_room(kWaiting) {}
    ~Camera() { m_writers.waitForDone(); }

    void save(QWidget *widget, const QString &name)
    {
        settle();
        write(widget->grab().toImage(), name + QStringLiteral(".png"));
        QElapsedTimer extra;
        extra.start();
        write(atScale2(widget), name + QStringLiteral("@2x.png"));
        // Between the two built-in skins only the palette changes; the change reaches every
        // widget at once.
        m_skins.setSkin(QStringLiteral("Talvoro Dark"));
        QApplication::processEvents();
        write(widget->grab().toImage(), name + QStringLiteral("-dark.png"));
        m_skins.setSkin(QLatin1String(TFormData::kBuiltInSkin));
        m_extraMs += extra.elapsed();
    }
    void write(const QImage &picture, const QString &file)
    {
        const QString path = QDir(m_dir).filePath(file);
        m_room.acquire();
        m_writers.start([this, picture, path] {
            const bool ok = picture.save(path, "PNG", kPngQuality);
            std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
            m_written += ok;
            m_room.release();
        });
    }
    // Waits for the files; returns how many were written.
    int finish()
    {
        m_writers.waitForDone();
        return m_written;
    }
    qint64 extraMs() const { return m_extraMs; }

private:
    static constexpr int kWaiting = 4;
    // zlib's fast setting: files a tenth larger, written in half the time.
    static constexpr int kPngQuality = 80;

    TFormData &m_skins;
    QString m_dir;
    QThreadPool m_writers;
    QSemaphore m_room;
    std::atomic<int> m_written = 0;
    qint64 m_extraMs = 0;
};

// Selects the ribbon tab whose command opens the frame, as a user would have, without the tab
// change opening a home frame.
void showTabOf(TMainForm &window, const QString &frame)
{
    for (const Ribbon::Command &c : Ribbon::commands()) {
        if (c.screen && frame == QLatin1String(c.screen)) {
            QTabWidget *tabs = window.ribbon()->tabs();
            const QSignalBlocker quiet(tabs);
            tabs->setCurrentIndex(window.ribbon()->tabIndex(QLatin1String(c.tab)));
        }
    }
}

} // namespace

int captureAll(TMainForm &window, TFormData &skinData, const QString &dir)
{
    QElapsedTimer all;
    all.start();
    // The usual pictures in the light skin, whatever the settings file holds.
    const QString skinBefore = skinData.skinName();
    skinData.setSkin(QLatin1String(TFormData::kBuiltInSkin));
    Camera camera(skinData, dir);
    // Search boxes filled for a picture show their rows at once.
    qputenv("TALVORO_SEARCH_DELAY_MS", "0");
    QDir().mkpath(dir);
    // Nothing may wait for a click while screens are rendered.
    Messages::setResponder([](const Messages::Shown &) { return QMessageBox::No; });
    window.resize(1366, 768);
    window.show();
    settle();
    camera.save(&window, QStringLiteral("TLogin_Frames"));
    {
        SettingsFile scratch;
        TWelcome_Forms splash(*DataCon, scratch);
        camera.save(&splash, QStringLiteral("TWelcome_Forms"));
    }
    camera.save(window.signUpForm(), QStringLiteral("TSign_upForms"));

    if (auto *login = qobject_cast<TLogin_Frames *>(window.currentFrame()))
        login->completeLogIn(AccountService::Account{});
    camera.save(&window, QStringLiteral("TMainForm"));
    for (const QString &name : ScreenRegistry::frameNames()) {
        if (name == QLatin1String("TLogin_Frames"))
            continue;
        showTabOf(window, name);
        TFrameBaseMenu *frame = window.CreateNewFrame(name);
        if (auto *home = qobject_cast<TEmployees_Homes *>(frame))
            home->searchBox()->setText(QStringLiteral("a"));
        camera.save(&window, name);
    }
    for (const QString &name : ScreenRegistry::dialogNames()) {
        QDialog *dialog =
            ScreenRegistry::createDialog(name, {{QStringLiteral("mode"), QStringLiteral("save")}});
        dialog->adjustSize();
        camera.save(dialog, name);
        delete dialog;
    }
    for (const QString &name : ScreenRegistry::documentNames()) {
        const QList<QImage> pages = ScreenRegistry::renderDocument(name);
        for (int i = 0; i < pages.size(); ++i)
            camera.write(pages.at(i), QStringLiteral("%1-page%2.png").arg(name).arg(i + 1));
    }
    skinData.setSkin(skinBefore);
    const int written = camera.finish();
    std::printf("%d files in %.1f s; taking the @2x and -dark pictures took %.1f s of it\n",
                written, all.elapsed() / 1000.0, camera.extraMs() / 1000.0);
    return written;
}

} // namespace Screenshots
