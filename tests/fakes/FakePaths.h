/*
 * Answers each folder query from a public field read at call time, so a test can change a path
 * after handing the object over.
 */
#pragma once

#include "platform/paths/Paths.h"

// Standard folders a test chooses, a missing Pictures folder included.
class FakePaths final : public Paths
{
public:
    std::optional<QString> picturesFolder() const override { return pictures; }
    QString applicationSupportFolder() const override { return applicationSupport; }
    QString cachesFolder() const override { return caches; }
    QString homeFolder() const override { return home; }

    // Reset it to have no Pictures folder.
    std::optional<QString> pictures = QStringLiteral("/home/user/Pictures");
    QString applicationSupport = QStringLiteral("/home/user/.local/share");
    QString caches = QStringLiteral("/home/user/.cache");
    QString home = QStringLiteral("/home/user");
};
