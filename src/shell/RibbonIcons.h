#pragma once

#include <QIcon>
#include <QString>

// The ribbon's command icons: one table from a command's caption to its icon.
namespace RibbonIcons {

// The icon name of a command (as Icons::named takes it); empty for a caption not in the table.
QString iconName(const QString &caption);
QIcon forCommand(const QString &caption);

} // namespace RibbonIcons
