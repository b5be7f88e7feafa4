#pragma once

#include "platform/textrecognition/TextRecognizer.h"

#include <atomic>
#include <memory>

// Tesseract's LSTM engine over every installed language but the orientation data ("osd").
// Starting an engine loads its models (about a tenth of a second); keep it and reuse it.
class TesseractTextRecognizer final : public TextRecognizer
{
public:
    TesseractTextRecognizer();
    ~TesseractTextRecognizer() override;

    Expected<QStringList> recognize(const QImage &image) override;
    void abandon() override;

private:
    struct Engine;
    std::unique_ptr<Engine> m_engine;
    std::atomic<bool> m_abandoned = false;
};
