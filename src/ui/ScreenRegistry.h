#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QDialog;
class QWidget;
class TFrameBaseMenu;

// How a dialog opened through the registry ended: the opener refreshes its own lists from it.
struct DialogResult
{
    bool opened = false;   // a dialog of that class is registered and was shown
    bool accepted = false; // closed through accept() (saved, chosen)
    QVariantMap chosen;    // what the dialog reported with ScreenRegistry::setChosen
};

// The screens each subsystem provides, by class name. The ribbon opens frames and dialogs
// through it (a command whose screen is not registered is disabled), screens open each other's
// dialogs through it without depending on one another, and the screenshot tool walks it.
namespace ScreenRegistry {

using FrameFactory = std::function<TFrameBaseMenu *()>;
// args carries everything the dialog needs from its opener (for example "mode" = "save" or
// "edit", "officeid" = the office picked in the opener's list): no screen reads another's data
// through program-wide values.
using DialogFactory = std::function<QDialog *(const QVariantMap &args)>;

void addFrame(const QString &className, FrameFactory factory);
void addDialog(const QString &className, DialogFactory factory);

bool hasFrame(const QString &className);
bool hasDialog(const QString &className);

TFrameBaseMenu *createFrame(const QString &className);
// The dialog frees itself when closed (WA_DeleteOnClose) and is owned by the main window (so the
// window manager centres it over it); nullptr for an unknown class.
QDialog *createDialog(const QString &className, const QVariantMap &args = {});
// Runs each time the dialog reports a choice while it is still open, with everything it
// reported so far (a form that stays open for the next record reports each one it saved).
using ChosenHandler = std::function<void(const QVariantMap &chosen)>;
// Creates the dialog, shows it modally and says how it ended.
DialogResult execDialog(const QString &className, const QVariantMap &args = {},
                        const ChosenHandler &onChosen = {});
// A dialog reports what it chose or saved (for example "officeid" of the office it saved); the
// opener reads it from DialogResult::chosen. Values set more than once are merged.
void setChosen(QDialog *dialog, const QVariantMap &chosen);
// What the dialog has reported so far (empty when nothing).
QVariantMap chosen(const QDialog *dialog);

// The window that owns the dialogs (the main window; none in tools and tests).
void setMainWindow(QWidget *window);
QWidget *mainWindow();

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
