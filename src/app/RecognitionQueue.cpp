#include "app/RecognitionQueue.h"

#include "platform/memory/FreedMemory.h"
#include "services/OCRManager.h"

RecognitionQueue::RecognitionQueue(OCRManager &ocrManager, QObject *parent)
    : QObject(parent), m_ocrManager(ocrManager)
{
}

void RecognitionQueue::request(const Request &request, const QImage &image)
{
    if (!m_requested.empty() || !canHandOver()) {
        m_requested.push_back(request);
        return;
    }
    // The image goes along only when a worker is free for it: in the service's line it
    // would be held for as long as the recognitions before it take.
    handOver(request, m_handedOver < m_ocrManager.maxConcurrentRecognitions() ? image : QImage());
}

void RecognitionQueue::requestLater(const QList<Request> &requests)
{
    m_backlog.insert(m_backlog.end(), requests.cbegin(), requests.cend());
    handOverWaiting();
}

bool RecognitionQueue::canHandOver() const
{
    return m_handedOver < m_ocrManager.maxConcurrentRecognitions() + handedAhead;
}

void RecognitionQueue::handOver(const Request &request, const QImage &image)
{
    ++m_handedOver;
    const auto finished = [this, request](const OCRTextResult &result) {
        --m_handedOver;
        // The next goes to the service before this result is stored.
        handOverWaiting();
        emit recognised(request, result ? result.value() : QString());
        // The images and engines' working memory of a burst are freed by now.
        if (m_handedOver == 0 && waitingCount() == 0)
            FreedMemory::releaseFreePages();
    };
    if (image.isNull())
        m_ocrManager.extractTextFromFile(request.filePath, this, finished);
    else
        m_ocrManager.extractText(image, this, finished);
}

void RecognitionQueue::handOverWaiting()
{
    while (canHandOver() && waitingCount() > 0) {
        std::deque<Request> &next = m_requested.empty() ? m_backlog : m_requested;
        const Request request = next.front();
        next.pop_front();
        handOver(request, QImage());
    }
}
