/*
 * Picks the preference domain for the running desktop from the environment, falling back to one
 * that stores nothing.
 */
#include "platform/prefdomain/ScreenshotKeysDomain.h"

#include "platform/prefdomain/GnomeShellScreenshotKeys.h"
#include "platform/prefdomain/UnsupportedPreferenceDomain.h"

#include <QStringList>

std::unique_ptr<PreferenceDomain> createScreenshotKeysDomain(const QString &savedBindingsPath)
{
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP")
                                     .toLower()
                                     .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Whole entries are compared, in lower case: "ubuntu:GNOME" splits into "ubuntu" and "gnome"
    // and matches.
    if (desktops.contains(QLatin1String("gnome")) && GnomeShellScreenshotKeys::isAvailable())
        return std::make_unique<GnomeShellScreenshotKeys>(savedBindingsPath);
    return std::make_unique<UnsupportedPreferenceDomain>();
}
