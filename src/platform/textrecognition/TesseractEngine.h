#pragma once

#include "platform/Expected.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <atomic>

// Tesseract's own part of the recogniser: one engine with its models loaded. It lives in a
// module of its own (module/TesseractApiEngine.cpp), which TesseractModule loads when the
// first recogniser is made, so a process that has not read a capture yet carries neither
// Tesseract nor the thirty libraries it brings along (archives, downloads, TLS).
class TesseractEngine
{
public:
    virtual ~TesseractEngine() = default;

    // False when the language models did not load.
    virtual bool isReady() const = 0;
    // The languages it reads, joined by '+' as Tesseract names them.
    virtual QString languages() const = 0;

    // The text lines of an 8-bit grey image, in reading order, each trimmed. Stops early
    // with an error once `abandoned` is set, from any thread.
    virtual Expected<QStringList> read(const QImage &grey, int dotsPerInch,
                                       const std::atomic<bool> &abandoned) = 0;
};

// The module's one exported function: a new engine, owned by the caller.
using TesseractEngineFactory = TesseractEngine *(*)();
inline constexpr char tesseractEngineFactoryName[] = "tessarine_new_tesseract_engine";
