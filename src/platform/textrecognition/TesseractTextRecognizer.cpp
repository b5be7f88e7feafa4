#include "platform/textrecognition/TesseractTextRecognizer.h"

#include "platform/textrecognition/TextImagePreparation.h"

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <QStringList>

#include <dlfcn.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

// The orientation-and-script data is not a language: it cannot recognise text.
const std::string orientationData = "osd";

struct TextDeleter
{
    void operator()(char *text) const { delete[] text; }
};
using TesseractText = std::unique_ptr<char, TextDeleter>;

bool initialise(tesseract::TessBaseAPI &api, const std::string &languages)
{
    if (api.Init(nullptr, languages.c_str(), tesseract::OEM_LSTM_ONLY) != 0)
        return false;
    // Tesseract reports its own heuristics ("Estimating resolution as ...") on stderr.
    api.SetVariable("debug_file", "/dev/null");
    // The layout analysis takes aligned edges of words for tab stops: words that line up
    // from line to line a space apart (a terminal, a log, code) became columns, read one
    // after the other. An edge now needs a gap beside it of four times its letters' height
    // (not three quarters) to count, which word spaces never have; columns of a page are
    // still found and read one by one.
    api.SetVariable("textord_tabfind_aligned_gap_fraction", "4");
    return true;
}

// The installed languages are only known to an engine that started; the first engine
// starts with English, reads the list, and starts again only when there is more.
std::mutex languagesMutex;
std::optional<std::string> knownLanguages;

std::string joinedLanguages(tesseract::TessBaseAPI &api)
{
    std::vector<std::string> available;
    api.GetAvailableLanguagesAsVector(&available);
    std::string joined;
    for (const std::string &language : available) {
        if (language == orientationData)
            continue;
        if (!joined.empty())
            joined += '+';
        joined += language;
    }
    return joined.empty() ? std::string("eng") : joined;
}

// Appends the text lines of the last recognition, in its reading order.
void appendLines(tesseract::TessBaseAPI &api, QStringList &lines)
{
    std::unique_ptr<tesseract::ResultIterator> iterator(api.GetIterator());
    if (!iterator || iterator->Empty(tesseract::RIL_TEXTLINE))
        return;
    do {
        const TesseractText text(iterator->GetUTF8Text(tesseract::RIL_TEXTLINE));
        if (!text)
            continue;
        const QString line = QString::fromUtf8(text.get()).trimmed();
        if (!line.isEmpty())
            lines.append(line);
    } while (iterator->Next(tesseract::RIL_TEXTLINE));
}

// Tesseract's LSTM runs small OpenMP regions of four threads each. Several engines at once
// then start more threads than there are cores, and their spinning made four recognitions
// at once take ten times as long as one. Our own pool is the parallelism: regions run on
// the calling thread. The setting belongs to the calling thread (OpenMP's data environment),
// so each thread makes it once; OpenMP is reached through the loader, as only Tesseract
// links it.
void runOpenMPRegionsOnThisThreadOnly()
{
    thread_local bool done = false;
    if (done)
        return;
    done = true;
    using SetMaxActiveLevels = void (*)(int);
    if (auto set =
            reinterpret_cast<SetMaxActiveLevels>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels")))
        set(0);
}

bool isCancelled(void *abandoned, int)
{
    return static_cast<std::atomic<bool> *>(abandoned)->load();
}

} // namespace

struct TesseractTextRecognizer::Engine
{
    tesseract::TessBaseAPI api;
    bool ready = false;
    std::string languages;
};

TesseractTextRecognizer::TesseractTextRecognizer() : m_engine(std::make_unique<Engine>())
{
    std::string languages;
    {
        std::lock_guard lock(languagesMutex);
        if (knownLanguages) {
            languages = *knownLanguages;
        } else {
            if (!initialise(m_engine->api, "eng"))
                return;
            knownLanguages = joinedLanguages(m_engine->api);
            languages = *knownLanguages;
            if (languages == "eng") {
                m_engine->ready = true;
                m_engine->languages = languages;
                return;
            }
            m_engine->api.End();
        }
    }
    m_engine->ready = initialise(m_engine->api, languages);
    m_engine->languages = languages;
}

TesseractTextRecognizer::~TesseractTextRecognizer()
{
    m_engine->api.End();
}

void TesseractTextRecognizer::abandon()
{
    m_abandoned = true;
}

Expected<QStringList> TesseractTextRecognizer::recognize(const QImage &image)
{
    if (!m_engine->ready) {
        return PlatformError(QStringLiteral("Tesseract could not load its language data (%1)")
                                 .arg(QString::fromStdString(
                                     m_engine->languages.empty() ? "eng" : m_engine->languages)));
    }
    if (m_abandoned)
        return PlatformError(QStringLiteral("Text recognition was cancelled"));
    if (image.isNull() || image.width() < 3 || image.height() < 3)
        return QStringList();

    runOpenMPRegionsOnThisThreadOnly();
    const PreparedTextImage prepared = prepareTextImage(image);
    tesseract::TessBaseAPI &api = m_engine->api;
    // Automatic layout: it keeps the cells of a table row on one line, where the sparse-text
    // mode, which reads scattered labels as well, gives every cell a line of its own.
    api.SetPageSegMode(tesseract::PSM_AUTO);
    // The image is handed over whole, never as a rectangle of a larger one: see TextPanels.h.
    api.SetImage(prepared.image.constBits(), prepared.image.width(), prepared.image.height(), 1,
                 int(prepared.image.bytesPerLine()));
    // Screens are about 96 dots per inch; the upscaled image is as dense as it is larger.
    api.SetSourceResolution(96 * prepared.scale);

    QStringList lines;
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = &isCancelled;
    monitor.cancel_this = &m_abandoned;
    const int status = api.Recognize(&monitor);
    if (m_abandoned) {
        api.Clear();
        return PlatformError(QStringLiteral("Text recognition was cancelled"));
    }
    if (status != 0) {
        api.Clear();
        return PlatformError(QStringLiteral("Tesseract could not recognise the image"));
    }
    appendLines(api, lines);
    api.Clear();
    return lines;
}
