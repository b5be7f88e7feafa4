#pragma once

#include <memory>

class ScreenCaptureAccess;
class SoundPlayer;
class SymbolTheme;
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

    std::unique_ptr<ScreenCaptureAccess> captureAccess;
    std::unique_ptr<Workspace> workspace;
    std::unique_ptr<SoundPlayer> sound;
    std::shared_ptr<const SymbolTheme> symbols;
};
