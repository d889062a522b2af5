#pragma once

#include <QList>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

// The layout of a list screen: a search box and the command buttons in a bar above a read-only
// grid that fills the rest.
struct ListLayout
{
    QLineEdit *search = nullptr;
    QList<QPushButton *> buttons; // in the order of the captions
    QTableView *grid = nullptr;

    // Lays the widgets out on `screen`. The search box holds at most searchLength characters.
    static ListLayout build(QWidget *screen, int searchLength, const QStringList &buttonCaptions);
};
