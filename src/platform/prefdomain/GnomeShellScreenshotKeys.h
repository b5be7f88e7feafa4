#pragma once

#include "platform/prefdomain/PreferenceDomain.h"

#include <QVariantMap>

#include <memory>
#include <optional>

// GNOME Shell's own screenshot keys (GSettings "org.gnome.shell.keybindings") presented as
// the symbolic-hot-key dictionary: entries 28 and 29 stand for "screenshot", 30, 31 and 184
// for "show-screenshot-ui", and "screenshot-window" follows them. An entry is enabled while
// its key has a binding. Turning keys off empties them and keeps the user's own bindings in
// a file of ours, so that turning them on again restores them (the desktop's defaults when
// none were kept).
class GnomeShellScreenshotKeys final : public PreferenceDomain
{
public:
    // savedBindingsPath: the file that keeps the user's bindings while the keys are off.
    explicit GnomeShellScreenshotKeys(QString savedBindingsPath);
    ~GnomeShellScreenshotKeys() override;

    // Whether GNOME Shell's keybindings schema, with the three keys, is installed.
    static bool isAvailable();

    QVariant value(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;
    bool synchronize() override;

private:
    struct Settings;
    std::unique_ptr<Settings> m_settings;
    QString m_savedBindingsPath;
    std::optional<QVariantMap> m_pending;
};
