#pragma once

#include "platform/Expected.h"

#include <QImage>
#include <QStringList>

#include <functional>
#include <memory>

// An on-device text recogniser: accurate mode with the language model's correction, over
// every language it has. An instance is expensive to build and holds its models, so owners
// keep it and reuse it; it recognises one image at a time, from whichever thread calls it.
class TextRecognizer
{
public:
    virtual ~TextRecognizer() = default;

    // One entry per text line, in reading order, each trimmed; an image without text gives
    // an empty list. Blocks for as long as the recognition takes.
    virtual Expected<QStringList> recognize(const QImage &image) = 0;

    // From any thread: makes the recognition running now, and every later one, stop early
    // with an error. Used when the owner shuts down.
    virtual void abandon() = 0;
};

// Makes a new recogniser; called from any thread, once per worker that recognises.
using TextRecognizerFactory = std::function<std::unique_ptr<TextRecognizer>()>;
