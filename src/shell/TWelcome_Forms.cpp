#include "shell/TWelcome_Forms.h"

#include "core/VersionCheck.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "ui/Messages.h"
#include "ui/SettingsFile.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

TWelcome_Forms::TWelcome_Forms(TDataCon &con, SettingsFile &settings, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), m_con(con), m_settings(settings)
{
    setObjectName(QStringLiteral("TWelcome_Forms"));
    setModal(true);
    setFixedSize(460, 170);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    auto *title = new QLabel(QStringLiteral("Please Wait for System Connections"), this);
    QFont f = title->font();
    f.setPointSize(13);
    f.setBold(true);
    title->setFont(f);
    column->addWidget(title);
    m_marquee = new QProgressBar(this);
    m_marquee->setRange(0, 0);
    m_marquee->setTextVisible(false);
    m_marquee->setMaximumHeight(8);
    column->addWidget(m_marquee);
    m_progress = new QProgressBar(this);
    column->addWidget(m_progress);
    m_status = new QLabel(this);
    column->addWidget(m_status);
    setStyleSheet(QStringLiteral("TWelcome_Forms { border: 1px solid palette(mid); }"));
}

TWelcome_Forms::~TWelcome_Forms() = default;

void TWelcome_Forms::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // The work starts once the splash is painted.
    QTimer::singleShot(0, this, &TWelcome_Forms::start);
}

void TWelcome_Forms::start()
{
    m_updaterName = m_settings.text("upControl", "Upname");
    QSqlQuery q = m_con.exec(QStringLiteral("SELECT update_ver FROM jo_update"));
    m_newest = q.next() ? q.value(0).toString() : QString();
    // The table is not the administrator's settings file: only a plain version number from it
    // is written, and only to versionup.
    if (m_newest.isEmpty() || VersionCheck::isVersion(m_newest)) {
        m_settings.setText("upControl", "versionup", m_newest);
    } else {
        std::fprintf(stderr, "talvoro: jo_update.update_ver is not a version number; the update "
                             "check is skipped\n");
        m_newest.clear();
    }
    if (m_settings.text("upControl", "version").isEmpty())
        m_settings.setText("upControl", "version", QStringLiteral("1.0"));

    // Every named statement is checked against the schema on the program's own connection, all
    // in one round trip; each is prepared for good when a screen first runs it.
    QueryCatalogue &catalogue = m_con.catalogue();
    m_progress->setRange(0, qMax(0, int(catalogue.names().size()) - 1));
    try {
        catalogue.prepareAll(m_con, [this](int index, const QString &name) {
            m_progress->setValue(index);
            m_status->setText(name + QStringLiteral(" . . ."));
        });
    } catch (const DbError &e) {
        failed(e.message());
        return;
    }
    warmedUp();
}

void TWelcome_Forms::failed(const QString &message)
{
    // A statement that does not fit the database ends the program like any database failure;
    // the splash never stays open.
    m_outcome = Outcome::Failed;
    std::fprintf(stderr, "talvoro: warm-up failed: %s\n", qPrintable(message));
    close();
    Messages::error(nullptr, QLatin1String(TDataCon::kErrorMessage),
                    QLatin1String(TDataCon::kErrorCaption));
    QApplication::exit(1);
}

void TWelcome_Forms::warmedUp()
{
    checkVersion();
    if (m_outcome != Outcome::Updating)
        close();
}

void TWelcome_Forms::checkVersion()
{
    const QString installed = m_settings.text("upControl", "version");
    if (m_newest.isEmpty() || VersionCheck::differ(installed, m_newest).value_or(false) == false) {
        m_outcome = Outcome::UpToDate;
        return;
    }
    m_status->setText(QStringLiteral("Downloading new version just wait for a moment. . ."));
    QSqlQuery q = m_con.exec(QStringLiteral("SELECT updaters, update_ver FROM jo_update limit 1"));
    const QByteArray program = q.next() ? q.value(0).toByteArray() : QByteArray();
    if (startUpdater(program, m_updaterName)) {
        m_outcome = Outcome::Updating;
        QApplication::exit(0);
        return;
    }
    m_outcome = Outcome::Unverified;
    Messages::information(
        this, QStringLiteral("A new version of Talvoro (%1) is available, but its updater could "
                             "not be verified, so it was not started. Please contact your "
                             "System Administrator.")
                  .arg(m_newest));
}

bool TWelcome_Forms::startUpdater(const QByteArray &program, const QString &fileName)
{
    // Code from the database runs only when the administrator vouched for exactly these bytes.
    const QString expected = m_settings.text("upControl", "UpdaterSha256").trimmed().toLower();
    const QString actual =
        QString::fromLatin1(QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex());
    if (program.isEmpty() || expected.isEmpty() || actual != expected)
        return false;
    // The name must be a plain file name beside the program, never a path elsewhere.
    if (fileName.isEmpty() || QFileInfo(fileName).fileName() != fileName ||
        fileName.startsWith(QLatin1Char('.')))
        return false;
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(program) != program.size())
        return false;
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QProcess::startDetached(path, {});
}
