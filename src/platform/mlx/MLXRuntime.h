#pragma once

// The GPU array library and the model runtime, as far as the model manager reaches them.
// No model runs on this build, so there is never a loaded model to hold.
class MLXRuntime
{
public:
    virtual ~MLXRuntime() = default;

    // Releases the library's cached GPU buffers.
    virtual void clearCache() = 0;
};

// A loaded model of the runtime; the manager only ever holds and clears one.
class MLXModelContainer
{
public:
    virtual ~MLXModelContainer() = default;
};
