#pragma once

#include "platform/Expected.h"

// Starting the application when the user logs in. Called on the main thread.
class LoginItemService
{
public:
    enum class Status { notRegistered, enabled, requiresApproval, notFound };

    virtual ~LoginItemService() = default;

    // Makes the application start at login; the error says why it could not.
    virtual Expected<void> registerItem() = 0;
    // Stops it starting at login; not being registered is no error.
    virtual Expected<void> unregisterItem() = 0;
    virtual Status status() const = 0;
};
