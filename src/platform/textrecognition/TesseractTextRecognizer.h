#pragma once

#include "platform/textrecognition/TesseractEngine.h"
#include "platform/textrecognition/TextRecognizer.h"

#include <atomic>
#include <memory>

// Tesseract's LSTM engine over every installed language but the orientation data ("osd"),
// reading captures prepared for it (TextImagePreparation.h). Starting an engine loads its
// models (about a tenth of a second); keep it and reuse it.
class TesseractTextRecognizer final : public TextRecognizer
{
public:
    TesseractTextRecognizer();
    ~TesseractTextRecognizer() override;

    Expected<QStringList> recognize(const QImage &image) override;
    void abandon() override;

private:
    // Or why there is none: the module did not load.
    Expected<std::unique_ptr<TesseractEngine>> m_engine;
    std::atomic<bool> m_abandoned = false;
};
