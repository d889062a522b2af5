#include "ui/TFrameBaseMenu.h"

TFrameBaseMenu::TFrameBaseMenu(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void TFrameBaseMenu::AfterCreation()
{
    FrameCreated = true;
}
