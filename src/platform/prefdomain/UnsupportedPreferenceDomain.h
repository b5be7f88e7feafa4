#pragma once

#include "platform/prefdomain/PreferenceDomain.h"

// A desktop whose screenshot keys we do not know: nothing to read, and no write takes effect.
class UnsupportedPreferenceDomain final : public PreferenceDomain
{
public:
    QVariant value(const QString &) const override { return {}; }
    void setValue(const QString &, const QVariant &) override {}
    bool synchronize() override { return false; }
};
