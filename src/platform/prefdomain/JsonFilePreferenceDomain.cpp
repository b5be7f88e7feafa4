/*
 * Loads a JSON object into a map once, at construction, and serves reads and changes from that
 * map. Nothing reaches the file until synchronize() writes the whole map back, so changes made to
 * the file by others in between are overwritten.
 */
#include "platform/prefdomain/JsonFilePreferenceDomain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

JsonFilePreferenceDomain::JsonFilePreferenceDomain(QString filePath)
    : m_filePath(std::move(filePath))
{
    QFile file(m_filePath);
    if (file.open(QIODevice::ReadOnly))
        m_values = QJsonDocument::fromJson(file.readAll()).object().toVariantMap();
}

QVariant JsonFilePreferenceDomain::value(const QString &key) const
{
    return m_values.value(key);
}

void JsonFilePreferenceDomain::setValue(const QString &key, const QVariant &value)
{
    m_values.insert(key, value);
}

bool JsonFilePreferenceDomain::synchronize()
{
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(QJsonObject::fromVariantMap(m_values)).toJson());
    // Also returns false when the write before it failed.
    return file.commit();
}
