#include "services/OCRManager.h"

#include "platform/memory/FreedMemory.h"
#include "platform/textrecognition/TextPanels.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QRunnable>
#include <QThread>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <optional>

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

Expected<QImage> loadImageFile(const QString &filePath)
{
    const QFileInfo file(filePath);
    if (!file.exists())
        return PlatformError(QStringLiteral("The file “%1” does not exist.").arg(filePath));
    QImageReader reader(filePath);
    const QImage image = reader.read();
    if (image.isNull()) {
        return PlatformError(QStringLiteral("The file “%1” could not be read as an image: %2")
                                 .arg(filePath, reader.errorString()));
    }
    return image;
}

} // namespace

OCRManager::OCRManager(RecognizerFactory makeRecognizer, QObject *parent)
    : QObject(parent), m_makeRecognizer(std::move(makeRecognizer))
{
    m_pool.setObjectName(QStringLiteral("OCRManager"));
    m_pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, maxWorkers));
    // Idle workers never end, so an engine is started once per worker, not after every pause.
    m_pool.setExpiryTimeout(-1);
    m_engineKeepTimer.setSingleShot(true);
    m_engineKeepTimer.setInterval(defaultEngineKeepTime);
    connect(&m_engineKeepTimer, &QTimer::timeout, this, &OCRManager::releaseIdleEngines);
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

void OCRManager::setEngineKeepTime(std::chrono::milliseconds keepTime)
{
    m_engineKeepTimer.setInterval(keepTime);
}

int OCRManager::engineCount() const
{
    std::lock_guard lock(m_recognizersMutex);
    return int(m_allRecognizers.size());
}

void OCRManager::recognitionEnded()
{
    if (--m_runningRecognitions == 0)
        m_engineKeepTimer.start();
}

void OCRManager::releaseIdleEngines()
{
    if (m_runningRecognitions > 0)
        return;
    {
        std::vector<std::unique_ptr<TextRecognizer>> released;
        std::lock_guard lock(m_recognizersMutex);
        released.swap(m_idleRecognizers);
        for (const auto &recognizer : released)
            std::erase(m_allRecognizers, recognizer.get());
    }
    FreedMemory::releaseFreePages();
}

void OCRManager::extractText(const QImage &image, QObject *context, Completion completion)
{
    submit([image] { return Expected<QImage>(image); }, context, std::move(completion));
}

void OCRManager::extractTextFromFile(const QString &filePath, QObject *context,
                                     Completion completion)
{
    submit([filePath] { return loadImageFile(filePath); }, context, std::move(completion));
}

// One capture's recognition, shared by the workers that read its panels. Its result is
// posted to a relay object that lives on the caller's thread and checks there, where that is
// safe, whether the caller's context still exists. A recognition dropped before it finished
// frees its relay without a delivery.
struct OCRManager::Recognition
{
    Recognition(ImageSource load, OCRManager *manager, QObject *context, Completion completion)
        : load(std::move(load)), relay(new QObject), manager(manager), context(context),
          completion(std::move(completion))
    {
    }
    ~Recognition()
    {
        if (relay)
            relay->deleteLater();
    }

    // Dropped once the image is loaded: it may hold the whole capture.
    ImageSource load;
    // Each panel is dropped as soon as it is read.
    std::vector<QImage> panels;
    // Panel indices, largest panel first, so that the longest reading starts first.
    std::vector<qsizetype> order;
    std::atomic<qsizetype> nextPanel = 0;
    std::atomic<qsizetype> unreadPanels = 0;
    std::mutex resultsMutex;
    std::vector<QStringList> lines;
    // The error of the first panel that failed, in reading order.
    std::optional<std::pair<qsizetype, PlatformError>> error;
    QObject *relay;
    QPointer<OCRManager> manager;
    QPointer<QObject> context;
    Completion completion;
};

// A worker's share of one recognition: the first reader loads the image, splits it into
// panels and calls further readers for the other free workers; every reader then takes
// panels until none is left. No reader ever waits for another, so a full pool never stalls.
class OCRManager::PanelReader final : public QRunnable
{
public:
    PanelReader(OCRManager *manager, std::shared_ptr<Recognition> recognition, bool first)
        : m_manager(manager), m_recognition(std::move(recognition)), m_first(first)
    {
    }

    void run() override
    {
        lowerThisThreadsPriority();
        if (m_first && !m_manager->startReading(*m_recognition))
            return;
        m_manager->readPanels(m_recognition, m_first);
    }

private:
    OCRManager *m_manager;
    std::shared_ptr<Recognition> m_recognition;
    bool m_first;
};

void OCRManager::submit(ImageSource load, QObject *context, Completion completion)
{
    auto recognition =
        std::make_shared<Recognition>(std::move(load), this, context, std::move(completion));
    ++m_runningRecognitions;
    m_engineKeepTimer.stop();
    m_pool.start(new PanelReader(this, std::move(recognition), true));
}

bool OCRManager::startReading(Recognition &recognition)
{
    {
        const Expected<QImage> image = std::exchange(recognition.load, {})();
        if (!image) {
            recognition.error.emplace(0, image.error());
            deliver(recognition);
            return false;
        }
        const QList<QImage> panels = textPanelImages(image.value());
        recognition.panels.assign(panels.cbegin(), panels.cend());
    }
    const qsizetype count = qsizetype(recognition.panels.size());
    if (count == 0) {
        deliver(recognition);
        return false;
    }
    recognition.lines.resize(std::size_t(count));
    recognition.order.resize(std::size_t(count));
    std::iota(recognition.order.begin(), recognition.order.end(), qsizetype(0));
    auto area = [&](qsizetype i) {
        const QImage &panel = recognition.panels[std::size_t(i)];
        return qint64(panel.width()) * panel.height();
    };
    std::stable_sort(recognition.order.begin(), recognition.order.end(),
                     [&](qsizetype a, qsizetype b) { return area(a) > area(b); });
    recognition.unreadPanels = count;
    return true;
}

void OCRManager::readPanels(const std::shared_ptr<Recognition> &recognition, bool first)
{
    Recognition &r = *recognition;
    const qsizetype count = qsizetype(r.panels.size());
    if (first) {
        const qsizetype helpers = std::min<qsizetype>(count, m_pool.maxThreadCount()) - 1;
        for (qsizetype i = 0; i < helpers; ++i)
            m_pool.start(new PanelReader(this, recognition, false));
    }
    std::unique_ptr<TextRecognizer> recognizer;
    for (qsizetype claimed = r.nextPanel++; claimed < count; claimed = r.nextPanel++) {
        if (!recognizer) {
            recognizer = takeRecognizer();
            if (!recognizer)
                return;
        }
        const qsizetype panel = r.order[std::size_t(claimed)];
        // Only this reader touches the claimed panel.
        const Expected<QStringList> result =
            recognizer->recognize(std::exchange(r.panels[std::size_t(panel)], QImage()));
        {
            std::lock_guard lock(r.resultsMutex);
            if (!result) {
                if (!r.error || r.error->first > panel)
                    r.error.emplace(panel, result.error());
            } else {
                r.lines[std::size_t(panel)] = result.value();
            }
        }
        if (--r.unreadPanels == 0) {
            if (returnRecognizer(std::move(recognizer)))
                deliver(r);
            return;
        }
    }
    if (recognizer)
        returnRecognizer(std::move(recognizer));
}

void OCRManager::deliver(Recognition &recognition)
{
    {
        std::lock_guard lock(m_recognizersMutex);
        if (m_shuttingDown)
            return;
    }
    OCRTextResult result = QString();
    if (recognition.error) {
        result = recognition.error->second;
    } else {
        QStringList lines;
        for (const QStringList &panelLines : recognition.lines)
            lines += panelLines;
        result = lines.join(QLatin1Char('\n')).trimmed();
    }
    QObject *relay = std::exchange(recognition.relay, nullptr);
    QMetaObject::invokeMethod(
        relay,
        [relay, manager = recognition.manager, context = recognition.context,
         completion = std::move(recognition.completion), result] {
            relay->deleteLater();
            if (manager)
                manager->recognitionEnded();
            if (context && completion)
                completion(result);
        },
        Qt::QueuedConnection);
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
