#pragma once

#include "platform/prefdomain/PreferenceDomain.h"

#include <QString>

#include <memory>

// The domain that holds the running desktop's screenshot keys as the symbolic-hot-key
// dictionary: GNOME Shell's keys on GNOME when its schema is installed, else a domain with
// nothing to read whose writes fail. savedBindingsPath keeps the user's own bindings while
// the keys are off.
std::unique_ptr<PreferenceDomain> createScreenshotKeysDomain(const QString &savedBindingsPath);
