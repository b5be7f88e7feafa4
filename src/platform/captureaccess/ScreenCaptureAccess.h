#pragma once

// Whether this application may capture the screen. The preflight answers without asking
// the user; the request may ask and answers with the outcome.
class ScreenCaptureAccess
{
public:
    virtual ~ScreenCaptureAccess() = default;

    // Main thread; never blocks.
    virtual bool preflight() = 0;
    // Main thread; true when access is granted afterwards.
    virtual bool request() = 0;
};
