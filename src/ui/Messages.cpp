/*
 * Every box passes through one helper, which returns the installed responder's answer when there
 * is one and otherwise runs a modal QMessageBox and returns the button pressed. The public calls
 * differ only in the icon and the buttons they offer.
 */
#include "ui/Messages.h"

namespace Messages {
namespace {

Responder g_responder;

QMessageBox::StandardButton show(QWidget *parent, const Shown &shown,
                                 QMessageBox::StandardButtons buttons)
{
    // The responder's answer stands in for the button pressed, so ask() is true only when it
    // returns Yes.
    if (g_responder)
        return g_responder(shown);
    QMessageBox box(shown.icon, shown.caption, shown.text, buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

void warning(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, {QMessageBox::Warning, caption, text}, QMessageBox::Ok);
}

void information(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, {QMessageBox::Information, caption, text}, QMessageBox::Ok);
}

void error(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, {QMessageBox::Critical, caption, text}, QMessageBox::Ok);
}

void notice(QWidget *parent, const QString &text, QMessageBox::Icon icon, const QString &caption)
{
    show(parent, {icon, caption, text}, QMessageBox::Ok);
}

bool ask(QWidget *parent, const QString &text, const QString &caption, QMessageBox::Icon icon)
{
    return show(parent, {icon, caption, text}, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void setResponder(Responder responder)
{
    // An empty function tests false in show(), so installing one removes the responder and real
    // boxes open again.
    g_responder = std::move(responder);
}

} // namespace Messages
