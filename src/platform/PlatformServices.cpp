#include "platform/PlatformServices.h"

#include "platform/captureaccess/X11ScreenCaptureAccess.h"
#include "platform/workspace/LinuxWorkspace.h"

PlatformServices::PlatformServices() = default;
PlatformServices::PlatformServices(PlatformServices &&) noexcept = default;
PlatformServices &PlatformServices::operator=(PlatformServices &&) noexcept = default;
PlatformServices::~PlatformServices() = default;

PlatformServices PlatformServices::createDefault()
{
    PlatformServices services;
    services.captureAccess = std::make_unique<X11ScreenCaptureAccess>();
    services.workspace = std::make_unique<LinuxWorkspace>();
    return services;
}
