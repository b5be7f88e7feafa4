#pragma once

class PlatformError;

// The statuses of the hot-key service as its callers and the log lines show them: 0 for no
// error, negative otherwise.
namespace HotkeyStatus {

constexpr int noError = 0;
constexpr int eventNotHandled = -9874;
constexpr int hotKeyExists = -9878;
constexpr int hotKeyInvalid = -9879;
constexpr int internalError = -9868;

// The status a failure of the platform's hot keys stands for.
int fromError(const PlatformError &error);

} // namespace HotkeyStatus
