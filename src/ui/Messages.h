#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

// The message boxes of the program, in its one style: warnings and questions with an empty
// caption unless a screen names one.
//
// Tests install a responder, which answers instead of a box and sees what would have been
// shown; with a responder no box ever opens.
namespace Messages {

struct Shown
{
    QMessageBox::Icon icon;
    QString caption;
    QString text;
};

using Responder = std::function<QMessageBox::StandardButton(const Shown &)>;

void warning(QWidget *parent, const QString &text, const QString &caption = {});
void information(QWidget *parent, const QString &text, const QString &caption = {});
void error(QWidget *parent, const QString &text, const QString &caption = {});
// A box with an OK button only and the icon given (a few refusals use the question icon).
void notice(QWidget *parent, const QString &text, QMessageBox::Icon icon,
            const QString &caption = {});
// A Yes/No question; true on Yes.
bool ask(QWidget *parent, const QString &text, const QString &caption = {},
         QMessageBox::Icon icon = QMessageBox::Question);

void setResponder(Responder responder);

} // namespace Messages
