#pragma once

#include "platform/textrecognition/TesseractEngine.h"

#include <memory>

// Loads the module of Tesseract's engine (see TesseractEngine.h) the first time an engine is
// asked for, from any thread. It stays loaded: Tesseract can't be unloaded from a process
// (the C++ library marks it so), and the memory that matters, the models, goes with the
// engines.
namespace TesseractModule {

// A new engine, or why the module did not load.
Expected<std::unique_ptr<TesseractEngine>> newEngine();

} // namespace TesseractModule
