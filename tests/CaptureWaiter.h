#pragma once

#include "services/CaptureManager.h"

#include <memory>
#include <optional>

// Collects the outcome of one capture operation and counts how often it arrived. The
// completion keeps what it collects alive, so a test that fails early and leaves a capture
// running does not have it write into a waiter that is gone.
class CaptureWaiter
{
public:
    CaptureManager::Completion completion() const
    {
        return [state = m_state](const CaptureOutcome &delivered) {
            state->outcome = delivered;
            ++state->calls;
        };
    }

    const std::optional<CaptureOutcome> &outcome() const { return m_state->outcome; }
    int calls() const { return m_state->calls; }

    std::optional<CaptureError::Code> errorCode() const
    {
        if (!outcome() || !outcome()->captureError())
            return std::nullopt;
        return outcome()->captureError()->code();
    }

private:
    struct State
    {
        std::optional<CaptureOutcome> outcome;
        int calls = 0;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
