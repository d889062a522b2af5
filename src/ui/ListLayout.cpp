/*
 * Builds a list screen on the given widget: a vertical column whose top bar holds a search box, a
 * stretch and one push button per caption, with a grid below that takes all spare height.
 */
#include "ui/ListLayout.h"

#include "ui/Fields.h"
#include "ui/Grids.h"
#include "ui/Keyboard.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

ListLayout ListLayout::build(QWidget *screen, int searchLength, const QStringList &buttonCaptions)
{
    ListLayout l;
    auto *column = new QVBoxLayout(screen);
    column->setContentsMargins(12, 12, 12, 12);
    auto *bar = new QHBoxLayout;
    l.search = Fields::text(screen, searchLength, QStringLiteral("Search"));
    l.search->setMinimumWidth(320);
    // Marking the box lets Keyboard's frame and dialog handling find it, so it takes the focus
    // when the screen is shown and again on Ctrl+F.
    Keyboard::markSearchBox(l.search);
    bar->addWidget(l.search);
    bar->addStretch(1);
    for (const QString &caption : buttonCaptions) {
        auto *button = new QPushButton(caption, screen);
        bar->addWidget(button);
        l.buttons.append(button);
    }
    column->addLayout(bar);
    l.grid = Grids::create(screen);
    column->addWidget(l.grid, 1);
    return l;
}
