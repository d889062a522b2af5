#pragma once

#include <QIcon>
#include <QString>

// The ribbon's command icons, drawn at run time: a rounded tile in the command's colour with
// its initials, so every command has a distinct, consistent icon without image files.
namespace RibbonIcons {

QIcon forCommand(const QString &caption);

} // namespace RibbonIcons
