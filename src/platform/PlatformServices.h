#pragma once

#include <memory>

class ScreenCaptureAccess;
class Workspace;

// The platform services of one run, chosen in this one place at start-up and handed down
// to the parts that use them, so that a test can build any part with fakes instead.
struct PlatformServices
{
    PlatformServices();
    PlatformServices(PlatformServices &&) noexcept;
    PlatformServices &operator=(PlatformServices &&) noexcept;
    ~PlatformServices();

    // The Linux backends.
    static PlatformServices createDefault();

    std::unique_ptr<ScreenCaptureAccess> captureAccess;
    std::unique_ptr<Workspace> workspace;
};
