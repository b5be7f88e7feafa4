#include "platform/defaults/QSettingsDefaults.h"

QSettingsDefaults::QSettingsDefaults()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tessarine"),
                 QStringLiteral("Tessarine"))
{
}

QSettingsDefaults::QSettingsDefaults(const QString &filePath)
    : m_settings(filePath, QSettings::NativeFormat)
{
}

QVariant QSettingsDefaults::object(const QString &key) const
{
    return m_settings.value(key);
}

void QSettingsDefaults::setObject(const QString &key, const QVariant &value)
{
    m_settings.setValue(key, value);
}

void QSettingsDefaults::removeObject(const QString &key)
{
    m_settings.remove(key);
}

void QSettingsDefaults::sync()
{
    m_settings.sync();
}
