#pragma once

#include "platform/prefdomain/PreferenceDomain.h"

#include <QVariantMap>

// A domain kept as one JSON object in a file: the plain form of the layer, for a desktop
// whose preferences are files, and for tests of the rules over the dictionary. A missing or
// unreadable file is an empty domain.
class JsonFilePreferenceDomain final : public PreferenceDomain
{
public:
    explicit JsonFilePreferenceDomain(QString filePath);

    QVariant value(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;
    // Replaces the file as a whole, so a failed write leaves the old one.
    bool synchronize() override;

private:
    QString m_filePath;
    QVariantMap m_values;
};
