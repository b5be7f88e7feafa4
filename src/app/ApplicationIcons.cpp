/*
 * Looks each icon up by name in the current icon theme, with the SVG in the program's resources as
 * fallback.
 */
#include "app/ApplicationIcons.h"

namespace ApplicationIcons {

QIcon application()
{
    return QIcon::fromTheme(QStringLiteral("tessarine"),
                            QIcon(QStringLiteral(":/icons/tessarine.svg")));
}

QIcon tray()
{
    return QIcon::fromTheme(QStringLiteral("tessarine-symbolic"),
                            QIcon(QStringLiteral(":/icons/tessarine-symbolic.svg")));
}

} // namespace ApplicationIcons
