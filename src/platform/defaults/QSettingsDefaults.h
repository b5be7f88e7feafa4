#pragma once

#include "platform/defaults/Defaults.h"

#include <QSettings>

#include <functional>
#include <memory>

// The user defaults in a QSettings file of the native format. Booleans and numbers come
// back from the file as text; the typed readers of Defaults read them as before. A file
// that can't be read as settings is never written over: it is kept under another name
// (logged) and the defaults start empty.
class QSettingsDefaults final : public Defaults
{
public:
    // The user's own settings: $XDG_CONFIG_HOME/Tessarine/Tessarine.conf.
    QSettingsDefaults();
    // A settings file of its own, for tests.
    explicit QSettingsDefaults(const QString &filePath);

    QString fileName() const { return m_settings->fileName(); }
    QVariant object(const QString &key) const override;

protected:
    void setObject(const QString &key, const QVariant &value) override;
    void removeObject(const QString &key) override;
    void sync() override;

private:
    void open(const std::function<std::unique_ptr<QSettings>()> &makeSettings);

    std::unique_ptr<QSettings> m_settings;
};
