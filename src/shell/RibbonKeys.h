#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// The ribbon's keys: Alt + a tab's underlined letter selects the tab and hands the keyboard to
// its commands; the command's letter then runs it (shown in the command's tooltip as
// "Alt+P, T").
namespace RibbonKeys {

// The tab's letter, unique among the tabs ("D&TR": the D belongs to "Deployment").
QChar tabLetter(const QString &tab);
// The tab's title with its letter marked for underlining.
QString tabTitle(const QString &tab);
// A title without its mark.
QString plainTitle(const QString &title);
// One letter per command of a tab, in order and all different: a word's initial where one is
// still free, else the caption's first free letter (a null QChar when none is left).
QList<QChar> commandLetters(const QStringList &captions);
// "Alt+P, T"
QString describe(QChar tabLetter, QChar commandLetter);

} // namespace RibbonKeys
