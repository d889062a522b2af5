#pragma once

#include <QString>

class NamedQuery;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;
class TDataCon;

// The layout shared by the office-assignment screens: a list of workers on each side, each
// below its own top row (a caption or an office list) and search box, with the two buttons
// between them that move the selected worker across.
struct WorkerMover
{
    QLineEdit *leftSearch = nullptr;
    QTableView *leftGrid = nullptr;
    QLineEdit *rightSearch = nullptr;
    QTableView *rightGrid = nullptr;
    QPushButton *assign = nullptr;   // left to right
    QPushButton *unassign = nullptr; // right to left

    // Lays the mover out on screen; the two top rows go above their lists.
    static WorkerMover build(QWidget *screen, QLayout *leftTop, QLayout *rightTop,
                             const QString &assignTip, const QString &unassignTip);

    // Shows the lists (numbered, last name first, key hidden) in the two grids, and searches
    // each by the beginning of a name as its box is typed in.
    void showLists(TDataCon &con, NamedQuery &left, NamedQuery &right, QWidget *screen) const;
};
