#pragma once

#include "platform/Expected.h"

#include <QString>

#include <optional>

// Why a capture did not produce an image, with the text the user sees.
class CaptureError
{
public:
    enum class Code {
        // Carries the screen-capture service's error.
        captureFailed,
        permissionDenied,
        cancelled,
        captureAlreadyInProgress,
        noDisplayFound,
        noWindowFound,
        selectionTooSmall,
    };

    // Every case but captureFailed, which needs the error it carries.
    explicit CaptureError(Code code);
    static CaptureError captureFailed(PlatformError underlying);

    Code code() const { return m_code; }
    const std::optional<PlatformError> &underlyingError() const { return m_underlying; }
    QString errorDescription() const;

    bool operator==(const CaptureError &) const = default;
    bool operator==(Code code) const { return m_code == code; }

private:
    Code m_code;
    std::optional<PlatformError> m_underlying;
};
