#include "services/OCRManager.h"

#include "platform/textrecognition/TesseractTextRecognizer.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QRunnable>
#include <QThread>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace {

// Each worker holds an engine of some tens of megabytes; a few are enough to keep up with
// captures, and the rest of the machine stays free.
constexpr int maxWorkers = 4;
// Like a background utility: lower than the interface, above idle work.
constexpr int workerNiceIncrement = 10;

// A thread priority set through Qt does nothing for ordinary Linux threads; the nice value
// of the thread itself does.
void lowerThisThreadsPriority()
{
    thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
    const pid_t thread = gettid();
    const int current = getpriority(PRIO_PROCESS, id_t(thread));
    setpriority(PRIO_PROCESS, id_t(thread), std::min(19, current + workerNiceIncrement));
}

QString joinedText(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n')).trimmed();
}

OCRTextResult recogniseImage(TextRecognizer &recognizer, const QImage &image)
{
    const TextRecognitionResult result = recognizer.recognize(image);
    if (result.hasError())
        return OCRTextResult::failure(OCRError(result.error().description()));
    return OCRTextResult::success(joinedText(result.value()));
}

OCRTextResult recogniseFile(TextRecognizer &recognizer, const QString &filePath)
{
    const QFileInfo file(filePath);
    if (!file.exists())
        return OCRTextResult::failure(
            OCRError(QStringLiteral("The file “%1” does not exist.").arg(filePath)));
    QImageReader reader(filePath);
    const QImage image = reader.read();
    if (image.isNull()) {
        return OCRTextResult::failure(
            OCRError(QStringLiteral("The file “%1” could not be read as an image: %2")
                         .arg(filePath, reader.errorString())));
    }
    return recogniseImage(recognizer, image);
}

} // namespace

OCRManager::OCRManager(QObject *parent)
    : OCRManager([] { return std::make_unique<TesseractTextRecognizer>(); }, parent)
{
}

OCRManager::OCRManager(RecognizerFactory makeRecognizer, QObject *parent)
    : QObject(parent), m_makeRecognizer(std::move(makeRecognizer))
{
    m_pool.setObjectName(QStringLiteral("OCRManager"));
    m_pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, maxWorkers));
    // Idle workers never end, so an engine is started once per worker, not after every pause.
    m_pool.setExpiryTimeout(-1);
}

OCRManager::~OCRManager()
{
    m_pool.clear();
    {
        std::lock_guard lock(m_recognizersMutex);
        m_shuttingDown = true;
        for (TextRecognizer *recognizer : m_allRecognizers)
            recognizer->abandon();
    }
    m_pool.waitForDone();
}

int OCRManager::maxConcurrentRecognitions() const
{
    return m_pool.maxThreadCount();
}

void OCRManager::extractText(const QImage &image, QObject *context, Completion completion)
{
    submit([image](TextRecognizer &recognizer) { return recogniseImage(recognizer, image); },
           context, std::move(completion));
}

void OCRManager::extractTextFromFile(const QString &filePath, QObject *context,
                                     Completion completion)
{
    submit([filePath](TextRecognizer &recognizer) { return recogniseFile(recognizer, filePath); },
           context, std::move(completion));
}

// One recognition on a worker. Its result is posted to a relay object that lives on the
// caller's thread and checks there, where that is safe, whether the caller's context still
// exists. An item dropped before it ran frees its relay without a delivery.
class OCRManager::RecognitionItem final : public QRunnable
{
public:
    RecognitionItem(OCRManager *manager, ImageSource recognise, QObject *context,
                    Completion completion)
        : m_manager(manager), m_recognise(std::move(recognise)), m_relay(new QObject),
          m_context(context), m_completion(std::move(completion))
    {
    }

    ~RecognitionItem() override
    {
        if (m_relay)
            m_relay->deleteLater();
    }

    void run() override
    {
        lowerThisThreadsPriority();
        std::unique_ptr<TextRecognizer> recognizer = m_manager->takeRecognizer();
        if (!recognizer)
            return;
        const OCRTextResult result = m_recognise(*recognizer);
        if (!m_manager->returnRecognizer(std::move(recognizer)))
            return;
        QObject *relay = std::exchange(m_relay, nullptr);
        QMetaObject::invokeMethod(
            relay,
            [relay, context = m_context, completion = std::move(m_completion), result] {
                relay->deleteLater();
                if (context && completion)
                    completion(result);
            },
            Qt::QueuedConnection);
    }

private:
    OCRManager *m_manager;
    ImageSource m_recognise;
    QObject *m_relay;
    QPointer<QObject> m_context;
    Completion m_completion;
};

void OCRManager::submit(ImageSource recognise, QObject *context, Completion completion)
{
    m_pool.start(new RecognitionItem(this, std::move(recognise), context, std::move(completion)));
}

std::unique_ptr<TextRecognizer> OCRManager::takeRecognizer()
{
    {
        std::lock_guard lock(m_recognizersMutex);
        if (m_shuttingDown)
            return nullptr;
        if (!m_idleRecognizers.empty()) {
            std::unique_ptr<TextRecognizer> recognizer = std::move(m_idleRecognizers.back());
            m_idleRecognizers.pop_back();
            return recognizer;
        }
    }
    // Starting an engine takes a while; other workers need not wait for it.
    std::unique_ptr<TextRecognizer> recognizer = m_makeRecognizer();
    std::lock_guard lock(m_recognizersMutex);
    m_allRecognizers.push_back(recognizer.get());
    if (m_shuttingDown)
        recognizer->abandon();
    return recognizer;
}

bool OCRManager::returnRecognizer(std::unique_ptr<TextRecognizer> recognizer)
{
    std::lock_guard lock(m_recognizersMutex);
    m_idleRecognizers.push_back(std::move(recognizer));
    return !m_shuttingDown;
}
