/*
 * Keeps one registered flag that status reports; a non-empty failure text makes registering and
 * unregistering both fail with it.
 */
#pragma once

#include "platform/loginitem/LoginItemService.h"

// A login item that a test can make fail, counting the calls.
class FakeLoginItemService final : public LoginItemService
{
public:
    Expected<void> registerItem() override
    {
        // Counted before the failure check, so failed attempts count too, though they leave
        // registered as it was.
        ++registerCount;
        if (!failure.isEmpty())
            return PlatformError{failure};
        registered = true;
        return {};
    }
    Expected<void> unregisterItem() override
    {
        ++unregisterCount;
        if (!failure.isEmpty())
            return PlatformError{failure};
        registered = false;
        return {};
    }
    Status status() const override { return registered ? Status::enabled : Status::notRegistered; }

    QString failure;
    bool registered = false;
    int registerCount = 0;
    int unregisterCount = 0;
};
