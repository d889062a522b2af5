#pragma once

#include <QList>
#include <QString>

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// Label/field rows, headings and button rows of the dialogs, set up alike on every screen.
namespace FormRows {

// A form whose labels stand right-aligned before fields that take the width.
QFormLayout *form();
// A form of one row: a label and its field (an office list above a grid).
QFormLayout *row(const QString &label, QWidget *field);
// A bold heading between groups of rows ("OFFICE", "HEAD OF OFFICE").
QLabel *heading(const QString &text, QWidget *parent);
// The buttons of a dialog, right-aligned in this order.
QHBoxLayout *buttons(const QList<QPushButton *> &buttons);

} // namespace FormRows
