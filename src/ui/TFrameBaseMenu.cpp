/*
 * Base widget for the frames: it fills its own background, registers with the keyboard handling
 * when constructed, records when the main window has placed it, and keeps its search box through
 * Keyboard.
 */
#include "ui/TFrameBaseMenu.h"

#include "ui/Keyboard.h"

TFrameBaseMenu::TFrameBaseMenu(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    Keyboard::prepareFrame(this);
}

void TFrameBaseMenu::AfterCreation()
{
    FrameCreated = true;
}

void TFrameBaseMenu::setSearchBox(QLineEdit *box)
{
    Keyboard::markSearchBox(box);
}

QLineEdit *TFrameBaseMenu::searchBox() const
{
    return Keyboard::searchBoxOf(this);
}
