/*
 * Keeps the frame and dialog factories in maps by class name, each a function-local static built
 * on first use, so ScreenRegistrar objects in other files can register during static
 * initialization in any order. createDialog adds delete-on-close, keyboard handling and the main
 * window as owner; execDialog runs the dialog modally and reads its result in the finished
 * handler. Reports from setChosen accumulate in a dynamic property and reach a per-dialog handler
 * while execDialog waits.
 */
#include "ui/ScreenRegistry.h"

#include "db/DataCon.h"
#include "report/DocumentRegistry.h"
#include "ui/Keyboard.h"
#include "ui/TFrameBaseMenu.h"

#include <QDialog>
#include <QPointer>
#include <map>

namespace ScreenRegistry {
namespace {

std::map<QString, FrameFactory> &frames()
{
    static std::map<QString, FrameFactory> registry;
    return registry;
}

std::map<QString, DialogFactory> &dialogs()
{
    static std::map<QString, DialogFactory> registry;
    return registry;
}

QPointer<QWidget> &owner()
{
    // QPointer turns null when the window is destroyed, so later dialogs are left unparented
    // rather than parented to a freed window.
    static QPointer<QWidget> window;
    return window;
}

const char *const kChosen = "talvoroChosen";

// The handlers of the dialogs being run by execDialog, by dialog.
std::map<const QDialog *, ChosenHandler> &chosenHandlers()
{
    static std::map<const QDialog *, ChosenHandler> handlers;
    return handlers;
}

template <typename Map> QStringList keys(const Map &map)
{
    QStringList names;
    for (const auto &entry : map)
        names.append(entry.first);
    return names;
}

} // namespace

void addFrame(const QString &className, FrameFactory factory)
{
    // Registering a name again replaces its factory.
    frames()[className] = std::move(factory);
}

void addDialog(const QString &className, DialogFactory factory)
{
    dialogs()[className] = std::move(factory);
}

bool hasFrame(const QString &className)
{
    return frames().count(className) > 0;
}

bool hasDialog(const QString &className)
{
    return dialogs().count(className) > 0;
}

TFrameBaseMenu *createFrame(const QString &className)
{
    const auto it = frames().find(className);
    return it == frames().end() ? nullptr : it->second();
}

QDialog *createDialog(const QString &className, const QVariantMap &args)
{
    const auto it = dialogs().find(className);
    if (it == dialogs().end())
        return nullptr;
    QDialog *dialog = it->second(args);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    Keyboard::prepareDialog(dialog);
    // A parent the factory set is kept; passing the flags with Qt::Dialog keeps the reparented
    // dialog a window of its own, since setParent resets the flags.
    if (!dialog->parentWidget() && owner())
        dialog->setParent(owner(), dialog->windowFlags() | Qt::Dialog);
    return dialog;
}

DialogResult execDialog(const QString &className, const QVariantMap &args,
                        const ChosenHandler &onChosen)
{
    DialogResult result;
    QDialog *dialog = createDialog(className, args);
    if (!dialog)
        return result;
    result.opened = true;
    // The dialog deletes itself as exec() returns: read what it chose while it still exists.
    QObject::connect(dialog, &QDialog::finished, dialog, [&result, dialog](int code) {
        // result is captured by reference; it is still alive here because exec() blocks until
        // finished is emitted.
        result.accepted = code == QDialog::Accepted;
        result.chosen = dialog->property(kChosen).toMap();
    });
    if (onChosen)
        chosenHandlers()[dialog] = onChosen;
    dialog->exec();
    // Erased once exec() returns, so the deleted dialog's address no longer maps to a handler.
    chosenHandlers().erase(dialog);
    return result;
}

void setChosen(QDialog *dialog, const QVariantMap &chosen)
{
    QVariantMap merged = dialog->property(kChosen).toMap();
    // Later values win per key: {officeid: 3} then {officeid: 5, mode: edit} leaves {officeid: 5,
    // mode: edit}.
    merged.insert(chosen);
    dialog->setProperty(kChosen, merged);
    const auto handler = chosenHandlers().find(dialog);
    // Only a dialog run by execDialog with a handler has an entry; any other dialog just keeps the
    // values.
    if (handler != chosenHandlers().end())
        handler->second(merged);
}

QVariantMap chosen(const QDialog *dialog)
{
    return dialog->property(kChosen).toMap();
}

void setMainWindow(QWidget *window)
{
    owner() = window;
}

QWidget *mainWindow()
{
    return owner();
}

QStringList frameNames()
{
    return keys(frames());
}

QStringList dialogNames()
{
    return keys(dialogs());
}

void addDocument(const QString &name, DocumentSample sample)
{
    report::DocumentEntry entry;
    // The registry's sample expects a connection; this wrapper ignores it and runs the stored
    // function.
    entry.samples = {{name, [sample = std::move(sample)](TDataCon &) { return sample(); }}};
    report::DocumentRegistry::add(std::move(entry));
}

QStringList documentNames()
{
    return report::DocumentRegistry::sampleNames();
}

QList<QImage> renderDocument(const QString &name)
{
    // The screenshot tool renders on the program's own connection; the documents' registry
    // takes it as an argument, so only this bridge knows where it lives.
    return DataCon ? report::DocumentRegistry::renderSample(name, *DataCon) : QList<QImage>();
}

} // namespace ScreenRegistry
