/*
 * Maps the kind of a platform error to one of the service's negative status numbers. A kind
 * without a status of its own becomes internalError, so no failure comes out as noError.
 */
#include "services/HotkeyStatus.h"

#include "platform/Expected.h"

namespace HotkeyStatus {

int fromError(const PlatformError &error)
{
    switch (error.kind()) {
    case PlatformError::Kind::alreadyInUse:
        return hotKeyExists;
    case PlatformError::Kind::invalidArgument:
        return hotKeyInvalid;
    case PlatformError::Kind::alreadyExists: // a file's name; no key reports it
    case PlatformError::Kind::internal:
    case PlatformError::Kind::other:
        break;
    }
    return internalError;
}

} // namespace HotkeyStatus
