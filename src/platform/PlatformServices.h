#pragma once

#include "platform/textrecognition/TextRecognizer.h"

#include <memory>

class Bookmarks;
class Defaults;
class FileManager;
class GlobalHotkeys;
class LoginItemService;
class MLXRuntime;
class Pasteboard;
class Paths;
class PreferenceDomain;
class ScreenCapture;
class ScreenCaptureAccess;
class Screens;
class SoundPlayer;
class SymbolTheme;
class Windowing;
class Workspace;

// The platform services of one run, chosen in this one place at start-up and handed down
// to the parts that use them, so that a test can build any part with fakes instead.
struct PlatformServices
{
    PlatformServices();
    PlatformServices(PlatformServices &&) noexcept;
    PlatformServices &operator=(PlatformServices &&) noexcept;
    ~PlatformServices();

    // The Linux backends. TESSARINE_SCREEN_CAPTURE_ACCESS=denied in the environment selects
    // a capture access that always refuses, for tests of the running program.
    static PlatformServices createDefault();

    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<Bookmarks> bookmarks;
    std::unique_ptr<Paths> paths;
    std::unique_ptr<LoginItemService> loginItem;
    std::unique_ptr<FileManager> files;
    std::unique_ptr<Pasteboard> pasteboard;
    std::unique_ptr<ScreenCapture> screenCapture;
    std::unique_ptr<Screens> screens;
    std::unique_ptr<ScreenCaptureAccess> captureAccess;
    std::unique_ptr<Workspace> workspace;
    std::unique_ptr<Windowing> windowing;
    std::unique_ptr<GlobalHotkeys> hotkeys;
    // The desktop's own screenshot keys, where we know how to switch them.
    std::unique_ptr<PreferenceDomain> systemScreenshotKeys;
    std::unique_ptr<MLXRuntime> mlxRuntime;
    std::unique_ptr<SoundPlayer> sound;
    std::shared_ptr<const SymbolTheme> symbols;
    // One text recogniser per worker that reads captures.
    TextRecognizerFactory textRecognizers;

    // The text recognisers of the Linux backends, for a part built on its own.
    static TextRecognizerFactory defaultTextRecognizers();
};
