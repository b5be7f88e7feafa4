#pragma once

#include "platform/mlx/MLXRuntime.h"

// Counts the cache releases the model manager asks for.
class FakeMLXRuntime final : public MLXRuntime
{
public:
    void clearCache() override { ++clearCacheCount; }

    int clearCacheCount = 0;
};
