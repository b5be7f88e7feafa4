#pragma once

#include <QIcon>

// Tessarine's own icons: from the icon theme when Tessarine is installed, else the copies
// built into the program.
namespace ApplicationIcons {

// The application's icon, for its windows and the application menu.
QIcon application();
// The tray's icon: the symbolic variant, which a panel may recolour to its own style.
QIcon tray();

} // namespace ApplicationIcons
