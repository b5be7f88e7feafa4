/*
 * Builds capture errors and gives the user-visible text for each code.
 */
#include "services/CaptureError.h"

CaptureError::CaptureError(Code code) : m_code(code)
{
    Q_ASSERT(code != Code::captureFailed);
}

CaptureError CaptureError::captureFailed(PlatformError underlying)
{
    // The constructor asserts that the code is not captureFailed, so this starts from another code
    // and replaces it together with the underlying error.
    CaptureError error(Code::cancelled);
    error.m_code = Code::captureFailed;
    error.m_underlying = std::move(underlying);
    return error;
}

QString CaptureError::errorDescription() const
{
    // There is no default case, so compilers that check enum switches can point out a code without
    // a text; the empty string after the switch covers values outside the enum.
    switch (m_code) {
    case Code::captureFailed:
        return QStringLiteral("ScreenCaptureKit failed: ") +
               (m_underlying ? m_underlying->description() : QString());
    case Code::permissionDenied:
        return QStringLiteral("Screen Recording permission is required to capture screenshots.");
    case Code::cancelled:
        return QStringLiteral("Capture cancelled.");
    case Code::captureAlreadyInProgress:
        return QStringLiteral("A screenshot capture is already in progress.");
    case Code::noDisplayFound:
        return QStringLiteral("Unable to locate an active display for capture.");
    case Code::noWindowFound:
        return QStringLiteral("No capturable windows were found on screen.");
    case Code::selectionTooSmall:
        return QStringLiteral("Selected area was too small to capture.");
    }
    return {};
}
