/*
 * Maps a ribbon caption to a themed icon name, then to a QIcon through Icons::named. Captions are
 * trimmed before lookup, so a caption carrying stray spaces still finds its entry. A caption
 * missing from the table yields an empty name.
 */
#include "shell/RibbonIcons.h"

#include "icons/Icons.h"

#include <QHash>

namespace RibbonIcons {
namespace {

// Captions as the ribbon shows them (trimmed), with the drop-down "Contract of Services" and
// the commands of its menu.
const QHash<QString, QString> &table()
{
    // Keys must be stored already trimmed, since lookups trim and a key with spaces at its edges
    // could never match. The table also holds captions that are no entry of Ribbon::commands, such
    // as "Contract of Services", so it can serve the drop-down and the commands of its menu.
    static const QHash<QString, QString> icons = {
        {"User Profile", "preferences-desktop-user"},
        {"Log-out", "preferences-system-login"},
        {"Exit", "application-exit"},
        {"About Us", "help-browser"},
        {"Actual Office Assignment", "preferences-system-users"},
        {"Job Order Workers Report", "financial-report"},
        {"Employee's History", "preferences-system-backup"},
        {"Deployment Order", "x-office-document"},
        {"Office Assignment", "folder-public"},
        {"Contract of Services", "application-pkcs7-signature"},
        {"New Contracts", "application-vnd.oasis.opendocument.text-template"},
        {"View Contracts", "application-vnd.oasis.opendocument.text"},
        {"DTR", "preferences-system-time"},
        {"Employee's Schedule", "office-calendar"},
        {"Generate DTR's", "system-run"},
        {"Holidays", "view-calendar-holiday"},
        {"Custom Individual Schedule", "x-office-calendar"},
        {"Biometric Management", "fingerprint-gui"},
        {"BIR/CTC Records", "application-certificate"},
        {"Time Book and Payroll", "x-office-spreadsheet"},
        {"Payroll template", "application-vnd.oasis.opendocument.spreadsheet-template"},
        {"Approved Payroll", "application-x-x509-user-cert"},
        {"Salary history for Employee", "application-vnd.oasis.opendocument.chart"},
        {"Print Time Book and Payroll", "printer"},
        {"Payroll Update", "system-software-update"},
        {"Special Payroll", "favorites"},
        {"Carding", "x-office-contact"},
        {"Final Update Payroll", "folder-locked"},
        {"Office", "folder-library"},
        {"Job Order List", "x-office-address-book"},
        {"Signatories", "folder-sign"},
        {"Funding Source", "financial-budget"},
        {"JOB Descriptions", "folder-text"},
        {"Biometric ID registration", "auth-sim"},
        {"Sync Account DBP", "financial-account"},
        {"BIR Records", "folder-documents"},
    };
    return icons;
}

} // namespace

QString iconName(const QString &caption)
{
    // QHash::value returns a default-constructed, empty QString for a missing key and inserts
    // nothing.
    return table().value(caption.trimmed());
}

QIcon forCommand(const QString &caption)
{
    // Goes through iconName, so the same trimming applies here, and so does the empty name for
    // unknown captions.
    return Icons::named(iconName(caption));
}

} // namespace RibbonIcons
