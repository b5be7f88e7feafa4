#pragma once

#include "platform/paths/Paths.h"

// The XDG base and user folders through QStandardPaths: Pictures from xdg-user-dirs,
// $XDG_DATA_HOME for application data, $XDG_CACHE_HOME for caches.
class XdgPaths final : public Paths
{
public:
    std::optional<QString> picturesFolder() const override;
    QString applicationSupportFolder() const override;
    QString cachesFolder() const override;
    QString homeFolder() const override;
};
