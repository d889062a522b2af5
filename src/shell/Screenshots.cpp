#include "shell/Screenshots.h"

#include "db/DataCon.h"

#include "shell/Ribbon.h"
#include "shell/TEmployees_Homes.h"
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
#include <QLineEdit>
#include <QTabWidget>
#include <cstdio>

namespace Screenshots {
namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

bool save(QWidget *widget, const QString &dir, const QString &name)
{
    settle();
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    const bool ok = widget->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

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

int captureAll(TMainForm &window, const QString &dir)
{
    // Search boxes filled for a picture show their rows at once.
    qputenv("TALVORO_SEARCH_DELAY_MS", "0");
    QDir().mkpath(dir);
    // Nothing may wait for a click while screens are rendered.
    Messages::setResponder([](const Messages::Shown &) { return QMessageBox::No; });
    int written = 0;
    window.resize(1366, 768);
    window.show();
    settle();
    written += save(&window, dir, QStringLiteral("TLogin_Frames"));
    {
        SettingsFile scratch;
        TWelcome_Forms splash(*DataCon, scratch);
        written += save(&splash, dir, QStringLiteral("TWelcome_Forms"));
    }
    written += save(window.signUpForm(), dir, QStringLiteral("TSign_upForms"));

    if (auto *login = qobject_cast<TLogin_Frames *>(window.currentFrame()))
        login->completeLogIn(AccountService::Account{});
    written += save(&window, dir, QStringLiteral("TMainForm"));
    for (const QString &name : ScreenRegistry::frameNames()) {
        if (name == QLatin1String("TLogin_Frames"))
            continue;
        showTabOf(window, name);
        TFrameBaseMenu *frame = window.CreateNewFrame(name);
        if (auto *home = qobject_cast<TEmployees_Homes *>(frame))
            home->searchBox()->setText(QStringLiteral("a"));
        written += save(&window, dir, name);
    }
    for (const QString &name : ScreenRegistry::dialogNames()) {
        QDialog *dialog = ScreenRegistry::createDialog(name, {{QStringLiteral("mode"),
                                                               QStringLiteral("save")}});
        dialog->adjustSize();
        written += save(dialog, dir, name);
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
    return written;
}

} // namespace Screenshots
