#pragma once

#include "platform/defaults/Defaults.h"

#include <QMap>
#include <QStringList>

// User defaults in memory that keep their values' types and log every write, so a test can
// see that a set wrote its key (also an unchanged value) and synced at once.
class FakeDefaults final : public Defaults
{
public:
    QVariant object(const QString &key) const override { return values.value(key); }

    QMap<QString, QVariant> values;
    // "set KEY" and "remove KEY" in the order they happened.
    QStringList writes;
    int syncCount = 0;

protected:
    void setObject(const QString &key, const QVariant &value) override
    {
        values.insert(key, value);
        writes << QStringLiteral("set ") + key;
    }
    void removeObject(const QString &key) override
    {
        values.remove(key);
        writes << QStringLiteral("remove ") + key;
    }
    void sync() override { ++syncCount; }
};
