/*
 * Assembles the services for a Linux desktop under X11 into one movable object that the caller
 * owns. Each slot gets a concrete implementation, except that text recognition gets a factory and
 * screen capture access is chosen from the environment at the time of the call. The order of
 * assembly matters in one place: the screenshot keys domain needs a folder from the paths service.
 */
#include "platform/PlatformServices.h"

#include "platform/bookmark/InodeBookmarks.h"
#include "platform/captureaccess/X11ScreenCaptureAccess.h"
#include "platform/defaults/QSettingsDefaults.h"
#include "platform/files/LinuxFileManager.h"
#include "platform/hotkeys/X11GlobalHotkeys.h"
#include "platform/loginitem/XdgAutostartLoginItem.h"
#include "platform/mlx/NoMLXRuntime.h"
#include "platform/pasteboard/LinuxPasteboard.h"
#include "platform/paths/XdgPaths.h"
#include "platform/prefdomain/ScreenshotKeysDomain.h"
#include "platform/screencapture/X11ScreenCapture.h"
#include "platform/screens/X11Screens.h"
#include "platform/sound/CanberraSoundPlayer.h"
#include "platform/symbols/FreedesktopSymbolTheme.h"
#include "platform/textrecognition/TesseractTextRecognizer.h"
#include "platform/windowing/X11Windowing.h"
#include "platform/workspace/LinuxWorkspace.h"

#include <QDir>

namespace {

// Stands in for a desktop that withholds screen capture (a portal that said no), so that
// the running program can be tested on the road without permission.
class DeniedScreenCaptureAccess final : public ScreenCaptureAccess
{
public:
    // Asking changes nothing: a request is refused too, so the answer stays no for the life of the
    // object.
    bool preflight() override { return false; }
    bool request() override { return false; }
};

std::unique_ptr<ScreenCaptureAccess> chooseCaptureAccess()
{
    // The value must match exactly, in lower case; an unset variable reads as an empty string and
    // selects the X11 implementation.
    if (qEnvironmentVariable("TESSARINE_SCREEN_CAPTURE_ACCESS") == QLatin1String("denied"))
        return std::make_unique<DeniedScreenCaptureAccess>();
    return std::make_unique<X11ScreenCaptureAccess>();
}

} // namespace

// Defaulted here, where the implementation headers are included, because destroying an object
// through a unique_ptr needs its complete type.
PlatformServices::PlatformServices() = default;
PlatformServices::PlatformServices(PlatformServices &&) noexcept = default;
PlatformServices &PlatformServices::operator=(PlatformServices &&) noexcept = default;
PlatformServices::~PlatformServices() = default;

TextRecognizerFactory PlatformServices::defaultTextRecognizers()
{
    // No recognizer is built until the factory is called, and each call hands the caller a new one
    // of its own.
    return [] { return std::make_unique<TesseractTextRecognizer>(); };
}

PlatformServices PlatformServices::createDefault()
{
    PlatformServices services;
    services.defaults = std::make_unique<QSettingsDefaults>();
    services.bookmarks = std::make_unique<InodeBookmarks>();
    services.paths = std::make_unique<XdgPaths>();
    services.loginItem = std::make_unique<XdgAutostartLoginItem>();
    services.files = std::make_unique<LinuxFileManager>();
    services.pasteboard = std::make_unique<LinuxPasteboard>();
    services.screenCapture = std::make_unique<X11ScreenCapture>();
    services.screens = std::make_unique<X11Screens>();
    services.windowing = std::make_unique<X11Windowing>();
    services.textRecognizers = defaultTextRecognizers();
    services.captureAccess = chooseCaptureAccess();
    services.workspace = std::make_unique<LinuxWorkspace>();
    services.hotkeys = std::make_unique<X11GlobalHotkeys>();
    // Reads services.paths, so that must be set by now. The file name is joined to the folder:
    // "/a/b" gives "/a/b/Tessarine/SavedScreenshotKeys.json". Joining creates neither folder nor
    // file.
    services.systemScreenshotKeys = createScreenshotKeysDomain(
        QDir(services.paths->applicationSupportFolder())
            .filePath(QStringLiteral("Tessarine/SavedScreenshotKeys.json")));
    services.mlxRuntime = std::make_unique<NoMLXRuntime>();
    services.sound = std::make_unique<CanberraSoundPlayer>();
    // Shared ownership: whoever copies this pointer keeps the theme alive even after the services
    // object is gone.
    services.symbols = std::make_shared<FreedesktopSymbolTheme>();
    return services;
}
