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
#include <QTabWidget>
#include <cstdio>

namespace Screenshots {
namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

bool write(const QPixmap &picture, const QString &dir, const QString &file)
{
    const QString path = QDir(dir).filePath(file);
    const bool ok = picture.save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// The widget as a screen of scale factor 2 shows it: the same layout, every line and glyph
// drawn with twice the pixels, icons from their large sizes.
QPixmap atScale2(QWidget *widget)
{
    QPixmap picture(widget->size() * 2);
    picture.setDevicePixelRatio(2);
    picture.fill(widget->palette().color(QPalette::Window));
    widget->render(&picture);
    return picture;
}

// Takes each picture three times: as it is, at scale factor 2 and in the dark skin, and keeps
// the time the two extra pictures take.
class Camera
{
public:
    Camera(TFormData &skins, const QString &dir) : m_skins(skins), m_dir(dir) {}

    // Writes name.png, name@2x.png and name-dark.png; returns how many were written.
    int save(QWidget *widget, const QString &name)
    {
        settle();
        int written = write(widget->grab(), m_dir, name + QStringLiteral(".png"));
        QElapsedTimer extra;
        extra.start();
        written += write(atScale2(widget), m_dir, name + QStringLiteral("@2x.png"));
        m_skins.setSkin(QStringLiteral("Talvoro Dark"));
        settle();
        written += write(widget->grab(), m_dir, name + QStringLiteral("-dark.png"));
        m_skins.setSkin(QLatin1String(TFormData::kBuiltInSkin));
        settle();
        m_extraMs += extra.elapsed();
        return written;
    }
    qint64 extraMs() const { return m_extraMs; }

private:
    TFormData &m_skins;
    QString m_dir;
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
    int written = 0;
    window.resize(1366, 768);
    window.show();
    settle();
    written += camera.save(&window, QStringLiteral("TLogin_Frames"));
    {
        SettingsFile scratch;
        TWelcome_Forms splash(*DataCon, scratch);
        written += camera.save(&splash, QStringLiteral("TWelcome_Forms"));
    }
    written += camera.save(window.signUpForm(), QStringLiteral("TSign_upForms"));

    if (auto *login = qobject_cast<TLogin_Frames *>(window.currentFrame()))
        login->completeLogIn(AccountService::Account{});
    written += camera.save(&window, QStringLiteral("TMainForm"));
    for (const QString &name : ScreenRegistry::frameNames()) {
        if (name == QLatin1String("TLogin_Frames"))
            continue;
        showTabOf(window, name);
        TFrameBaseMenu *frame = window.CreateNewFrame(name);
        if (auto *home = qobject_cast<TEmployees_Homes *>(frame))
            home->searchBox()->setText(QStringLiteral("a"));
        written += camera.save(&window, name);
    }
    for (const QString &name : ScreenRegistry::dialogNames()) {
        QDialog *dialog = ScreenRegistry::createDialog(name, {{QStringLiteral("mode"),
                                                               QStringLiteral("save")}});
        dialog->adjustSize();
        written += camera.save(dialog, name);
        delete dialog;
    }
    for (const QString &name : ScreenRegistry::documentNames()) {
        const QList<QImage> pages = ScreenRegistry::renderDocument(name);
        for (int i = 0; i < pages.size(); ++i) {
            const QString path =
                QDir(dir).filePath(QStringLiteral("%1-page%2.png").arg(name).arg(i + 1));
            const bool ok = pages.at(i).save(path);
            std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
            written += ok;
        }
    }
    skinData.setSkin(skinBefore);
    std::printf("%d files in %.1f s, of which %.1f s for the @2x and -dark pictures\n", written,
                all.elapsed() / 1000.0, camera.extraMs() / 1000.0);
    return written;
}

} // namespace Screenshots
