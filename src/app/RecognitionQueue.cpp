#include "app/RecognitionQueue.h"

#include "services/OCRManager.h"

RecognitionQueue::RecognitionQueue(OCRManager &ocrManager, QObject *parent)
    : QObject(parent), m_ocrManager(ocrManager)
{
}

void RecognitionQueue::request(const Request &request, const QImage &image)
{
    if (canStart() && m_requested.empty()) {
        start(request, image);
        return;
    }
    m_requested.push_back(request);
}

void RecognitionQueue::requestLater(const QList<Request> &requests)
{
    m_backlog.insert(m_backlog.end(), requests.cbegin(), requests.cend());
    startWaiting();
}

bool RecognitionQueue::canStart() const
{
    return m_running < m_ocrManager.maxConcurrentRecognitions();
}

void RecognitionQueue::start(const Request &request, const QImage &image)
{
    ++m_running;
    const auto finished = [this, request](const OCRTextResult &result) {
        --m_running;
        // The next one starts before this result is stored, so the workers never wait
        // for the main thread.
        startWaiting();
        emit recognised(request, result.hasError() ? QString() : result.value());
    };
    if (image.isNull())
        m_ocrManager.extractTextFromFile(request.filePath, this, finished);
    else
        m_ocrManager.extractText(image, this, finished);
}

void RecognitionQueue::startWaiting()
{
    while (canStart() && waitingCount() > 0) {
        std::deque<Request> &next = m_requested.empty() ? m_backlog : m_requested;
        const Request request = next.front();
        next.pop_front();
        start(request, QImage());
    }
}
