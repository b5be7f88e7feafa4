#include "platform/PlatformServices.h"

#include "platform/captureaccess/X11ScreenCaptureAccess.h"
#include "platform/sound/CanberraSoundPlayer.h"
#include "platform/symbols/FreedesktopSymbolTheme.h"
#include "platform/workspace/LinuxWorkspace.h"

namespace {

// Stands in for a desktop that withholds screen capture (a portal that said no), so that
// the running program can be tested on the road without permission.
class DeniedScreenCaptureAccess final : public ScreenCaptureAccess
{
public:
    bool preflight() override { return false; }
    bool request() override { return false; }
};

std::unique_ptr<ScreenCaptureAccess> chooseCaptureAccess()
{
    if (qEnvironmentVariable("TESSARINE_SCREEN_CAPTURE_ACCESS") == QLatin1String("denied"))
        return std::make_unique<DeniedScreenCaptureAccess>();
    return std::make_unique<X11ScreenCaptureAccess>();
}

} // namespace

PlatformServices::PlatformServices() = default;
PlatformServices::PlatformServices(PlatformServices &&) noexcept = default;
PlatformServices &PlatformServices::operator=(PlatformServices &&) noexcept = default;
PlatformServices::~PlatformServices() = default;

PlatformServices PlatformServices::createDefault()
{
    PlatformServices services;
    services.captureAccess = chooseCaptureAccess();
    services.workspace = std::make_unique<LinuxWorkspace>();
    services.sound = std::make_unique<CanberraSoundPlayer>();
    services.symbols = std::make_shared<FreedesktopSymbolTheme>();
    return services;
}
