#pragma once

#include "model/CaptureResult.h"
#include "platform/Expected.h"
#include "services/CaptureError.h"

#include <variant>

// How one capture operation ended: its result, a CaptureError, or the screen-capture
// service's own error when the service could not list what there is to capture (that one
// reaches the caller as the service reported it, not wrapped in captureFailed).
class CaptureOutcome
{
public:
    CaptureOutcome(CaptureResult result) : m_value(std::move(result)) {}
    CaptureOutcome(CaptureError error) : m_value(std::move(error)) {}
    CaptureOutcome(PlatformError contentError) : m_value(std::move(contentError)) {}

    bool isSuccess() const { return std::holds_alternative<CaptureResult>(m_value); }
    // Null unless the capture succeeded.
    const CaptureResult *result() const { return std::get_if<CaptureResult>(&m_value); }
    const CaptureError *captureError() const { return std::get_if<CaptureError>(&m_value); }
    const PlatformError *contentError() const { return std::get_if<PlatformError>(&m_value); }
    // The failure's text for the user; empty on success.
    QString errorDescription() const
    {
        if (const auto *error = captureError())
            return error->errorDescription();
        if (const auto *error = contentError())
            return error->description();
        return {};
    }

private:
    std::variant<CaptureResult, CaptureError, PlatformError> m_value;
};
