// The module of Tesseract's engine (see TesseractEngine.h): the only code that talks to
// Tesseract, built as a loadable module of its own and loaded when the first capture is read.
#include "platform/textrecognition/TesseractEngine.h"

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <dlfcn.h>

#include <memory>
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
// links it, and in this module's own scope, which the process's global one doesn't see.
void runOpenMPRegionsOnThisThreadOnly()
{
    thread_local bool done = false;
    if (done)
        return;
    done = true;
    void *openMP = dlopen("libgomp.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!openMP)
        return;
    using SetMaxActiveLevels = void (*)(int);
    if (auto set = reinterpret_cast<SetMaxActiveLevels>(dlsym(openMP, "omp_set_max_active_levels")))
        set(0);
    dlclose(openMP);
}

bool isCancelled(void *abandoned, int)
{
    return static_cast<const std::atomic<bool> *>(abandoned)->load();
}

class TesseractApiEngine final : public TesseractEngine
{
public:
    TesseractApiEngine()
    {
        std::string languages;
        {
            std::lock_guard lock(languagesMutex);
            if (knownLanguages) {
                languages = *knownLanguages;
            } else {
                if (!initialise(m_api, "eng"))
                    return;
                knownLanguages = joinedLanguages(m_api);
                languages = *knownLanguages;
                if (languages == "eng") {
                    m_ready = true;
                    m_languages = languages;
                    return;
                }
                m_api.End();
            }
        }
        m_ready = initialise(m_api, languages);
        m_languages = languages;
    }
    ~TesseractApiEngine() override { m_api.End(); }

    bool isReady() const override { return m_ready; }
    QString languages() const override
    {
        return QString::fromStdString(m_languages.empty() ? "eng" : m_languages);
    }

    Expected<QStringList> read(const QImage &grey, int dotsPerInch,
                               const std::atomic<bool> &abandoned) override
    {
        runOpenMPRegionsOnThisThreadOnly();
        // Automatic layout: it keeps the cells of a table row on one line, where the
        // sparse-text mode, which reads scattered labels as well, gives every cell a line of
        // its own.
        m_api.SetPageSegMode(tesseract::PSM_AUTO);
        // The image is handed over whole, never as a rectangle of a larger one: see
        // TextPanels.h.
        m_api.SetImage(grey.constBits(), grey.width(), grey.height(), 1, int(grey.bytesPerLine()));
        m_api.SetSourceResolution(dotsPerInch);

        tesseract::ETEXT_DESC monitor;
        monitor.cancel = &isCancelled;
        monitor.cancel_this = const_cast<std::atomic<bool> *>(&abandoned);
        const int status = m_api.Recognize(&monitor);
        if (abandoned) {
            m_api.Clear();
            return PlatformError(QStringLiteral("Text recognition was cancelled"));
        }
        if (status != 0) {
            m_api.Clear();
            return PlatformError(QStringLiteral("Tesseract could not recognise the image"));
        }
        QStringList lines;
        appendLines(m_api, lines);
        m_api.Clear();
        return lines;
    }

private:
    tesseract::TessBaseAPI m_api;
    bool m_ready = false;
    std::string m_languages;
};

} // namespace

extern "C" Q_DECL_EXPORT TesseractEngine *tessarine_new_tesseract_engine()
{
    return new TesseractApiEngine;
}
