#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QDialog;
class TFrameBaseMenu;

// The screens each subsystem provides, by class name. The ribbon opens frames and dialogs
// through it (a command whose screen is not registered is disabled), screens open each other's
// dialogs through it without depending on one another, and the screenshot tool walks it.
namespace ScreenRegistry {

using FrameFactory = std::function<TFrameBaseMenu *()>;
// args carries what the opener hands over (for example "mode" = "save" or "edit").
using DialogFactory = std::function<QDialog *(const QVariantMap &args)>;

void addFrame(const QString &className, FrameFactory factory);
void addDialog(const QString &className, DialogFactory factory);

bool hasFrame(const QString &className);
bool hasDialog(const QString &className);

TFrameBaseMenu *createFrame(const QString &className);
// The dialog frees itself when closed (WA_DeleteOnClose); nullptr for an unknown class.
QDialog *createDialog(const QString &className, const QVariantMap &args = {});
// Creates the dialog and shows it modally; false when no such dialog is registered.
bool execDialog(const QString &className, const QVariantMap &args = {});

QStringList frameNames();
QStringList dialogNames();

// Printed documents, for the screenshot tool: renders the pages of a sample of the document on
// the current database (empty when there is nothing to print).
using DocumentSample = std::function<QList<QImage>()>;
void addDocument(const QString &name, DocumentSample sample);
QStringList documentNames();
QList<QImage> renderDocument(const QString &name);

} // namespace ScreenRegistry

// Registers a subsystem's screens when the program loads:
//   static const ScreenRegistrar registrar([] { ScreenRegistry::addFrame(...); });
struct ScreenRegistrar
{
    explicit ScreenRegistrar(const std::function<void()> &registrar) { registrar(); }
};
