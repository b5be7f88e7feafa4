#pragma once

#include <QString>
#include <QVariant>

// The preferences of another application's domain: values by key (dictionaries as
// QVariantMap, lists as QVariantList), changed in memory and written by synchronize().
// Main thread only.
class PreferenceDomain
{
public:
    virtual ~PreferenceDomain() = default;

    // The value under key; an invalid QVariant when there is none.
    virtual QVariant value(const QString &key) const = 0;
    virtual void setValue(const QString &key, const QVariant &value) = 0;
    // Writes what was set; false when it could not be stored, so nothing took effect.
    virtual bool synchronize() = 0;
};
