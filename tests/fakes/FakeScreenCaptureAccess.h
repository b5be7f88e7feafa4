/*
 * Keeps one granted flag that both questions answer from; request can also switch it on first.
 */
#pragma once

#include "platform/captureaccess/ScreenCaptureAccess.h"

// Capture access that a test grants or denies, counting how often it was asked.
class FakeScreenCaptureAccess final : public ScreenCaptureAccess
{
public:
    explicit FakeScreenCaptureAccess(bool granted = true) : m_granted(granted) {}

    bool preflight() override
    {
        ++preflightCount;
        return m_granted;
    }

    bool request() override
    {
        ++requestCount;
        // The grant lasts: starting denied with this set, preflight gives false, request true, and
        // later preflights true.
        if (m_grantOnRequest)
            m_granted = true;
        return m_granted;
    }

    void setGranted(bool granted) { m_granted = granted; }
    void setGrantOnRequest(bool grant) { m_grantOnRequest = grant; }

    int preflightCount = 0;
    int requestCount = 0;

private:
    bool m_granted;
    bool m_grantOnRequest = false;
};
