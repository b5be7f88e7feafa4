#include "platform/textrecognition/TesseractTextRecognizer.h"

#include "platform/textrecognition/TesseractModule.h"
#include "platform/textrecognition/TextImagePreparation.h"

TesseractTextRecognizer::TesseractTextRecognizer()
{
    Expected<std::unique_ptr<TesseractEngine>> engine = TesseractModule::newEngine();
    if (engine)
        m_engine = std::move(engine).value();
    else
        m_loadError = engine.error();
}

TesseractTextRecognizer::~TesseractTextRecognizer() = default;

void TesseractTextRecognizer::abandon()
{
    m_abandoned = true;
}

Expected<QStringList> TesseractTextRecognizer::recognize(const QImage &image)
{
    if (m_loadError)
        return *m_loadError;
    if (!m_engine->isReady()) {
        return PlatformError(QStringLiteral("Tesseract could not load its language data (%1)")
                                 .arg(m_engine->languages()));
    }
    if (m_abandoned)
        return PlatformError(QStringLiteral("Text recognition was cancelled"));
    if (image.isNull() || image.width() < 3 || image.height() < 3)
        return QStringList();

    const PreparedTextImage prepared = prepareTextImage(image);
    // Screens are about 96 dots per inch; the upscaled image is as dense as it is larger.
    return m_engine->read(prepared.image, 96 * prepared.scale, m_abandoned);
}
