/*
 * Answers each folder query afresh from Qt, keeping no state.
 */
#include "platform/paths/XdgPaths.h"

#include <QDir>
#include <QStandardPaths>

std::optional<QString> XdgPaths::picturesFolder() const
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Qt answers an empty string when it can determine no location.
    if (pictures.isEmpty())
        return std::nullopt;
    return pictures;
}

QString XdgPaths::applicationSupportFolder() const
{
    // The generic location is shared by applications and carries no application name.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString XdgPaths::cachesFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
}

QString XdgPaths::homeFolder() const
{
    return QDir::homePath();
}
