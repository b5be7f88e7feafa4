#pragma once

#include "platform/mlx/MLXRuntime.h"

// The stand-in for a machine without the library: there is no GPU cache to release.
class NoMLXRuntime final : public MLXRuntime
{
public:
    void clearCache() override {}
};
