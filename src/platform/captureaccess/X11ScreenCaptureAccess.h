#pragma once

#include "platform/captureaccess/ScreenCaptureAccess.h"

// Any X11 client may read the screen, so access is always granted.
class X11ScreenCaptureAccess final : public ScreenCaptureAccess
{
public:
    bool preflight() override { return true; }
    bool request() override { return true; }
};
