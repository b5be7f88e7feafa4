/*
 * Runs one capture through the engine obtained at construction: it checks that the engine exists
 * and has its models, prepares the image, then reads it. A failed module load does not surface in
 * the constructor but as the error of each recognize() call.
 */
#include "platform/textrecognition/TesseractTextRecognizer.h"

#include "platform/textrecognition/TesseractModule.h"
#include "platform/textrecognition/TextImagePreparation.h"

TesseractTextRecognizer::TesseractTextRecognizer() : m_engine(TesseractModule::newEngine()) {}

TesseractTextRecognizer::~TesseractTextRecognizer() = default;

void TesseractTextRecognizer::abandon()
{
    // Nothing here clears the flag, so once its engine is ready, an abandoned recogniser answers
    // every later call with the cancellation error.
    m_abandoned = true;
}

Expected<QStringList> TesseractTextRecognizer::recognize(const QImage &image)
{
    if (!m_engine)
        return m_engine.error();
    TesseractEngine &engine = *m_engine.value();
    if (!engine.isReady()) {
        return PlatformError(QStringLiteral("Tesseract could not load its language data (%1)")
                                 .arg(engine.languages()));
    }
    if (m_abandoned)
        return PlatformError(QStringLiteral("Text recognition was cancelled"));
    // An image this small counts as having no text, which is not an error.
    if (image.isNull() || image.width() < 3 || image.height() < 3)
        return QStringList();

    const PreparedTextImage prepared = prepareTextImage(image);
    // Screens are about 96 dots per inch; the upscaled image is as dense as it is larger.
    return engine.read(prepared.image, 96 * prepared.scale, m_abandoned);
}
