#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QFormLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;

// Input boxes set up alike on every screen. Text boxes are bounded to the width of the column
// they fill, so nothing the database would refuse can be typed.
namespace Fields {

// A one-line text box holding at most maxLength characters as the database counts them, with
// control characters dropped and line breaks refused (TextValidator).
QLineEdit *text(QWidget *parent, int maxLength, const QString &hint = {});
// The same bounds on an existing box (the line edit of an editable list, a search box).
void bound(QLineEdit *edit, int maxCodePoints);
// The number of characters a bounded box takes.
int maxCodePoints(const QLineEdit *edit);
// Digits only (and the extra characters given, e.g. "-"), at most maxLength of them.
QLineEdit *digits(QWidget *parent, int maxLength, const QString &extra = {});
// A drop-down list whose text cannot be typed into.
QComboBox *list(QWidget *parent, const QStringList &items = {}, const QString &placeholder = {});

// Runs search with the box's text once typing has paused for ~250 ms (TALVORO_SEARCH_DELAY_MS
// overrides it; 0 searches at each change, as tests and screenshots want), so a query never
// runs per keystroke and typing is never held up by one.
void onSearch(QLineEdit *box, QObject *context, std::function<void(const QString &)> search);

// Turns a box red (or back) to show a value that is already taken while typing.
void markDuplicate(QWidget *box, bool duplicate);

} // namespace Fields
