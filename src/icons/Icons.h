#pragma once

#include <QIcon>
#include <QString>

// The program's icons, built into its resources from the Breeze icon theme (see
// src/icons/CMakeLists.txt for the files). An icon follows the skin: under a dark palette it
// draws the theme's dark variant where there is one, also after the skin changes.
namespace Icons {

// The icon of that base name (e.g. "document-print"); a null icon for a name not built in.
QIcon named(const QString &name);

enum class Arrow { Left, Right, Up, Down, First, Last };

// The arrow buttons' icons: moving items between two lists, paging.
QIcon arrow(Arrow direction);

// Whether the application's palette is a dark one (light text on a dark window).
bool darkPalette();

} // namespace Icons
