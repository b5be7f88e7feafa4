#pragma once

#include "services/CaptureManager.h"

#include <optional>

// Collects the outcome of one capture operation and counts how often it arrived.
struct CaptureWaiter
{
    CaptureManager::Completion completion()
    {
        return [this](const CaptureOutcome &delivered) {
            outcome = delivered;
            ++calls;
        };
    }

    std::optional<CaptureError::Code> errorCode() const
    {
        if (!outcome || !outcome->captureError())
            return std::nullopt;
        return outcome->captureError()->code();
    }

    std::optional<CaptureOutcome> outcome;
    int calls = 0;
};
