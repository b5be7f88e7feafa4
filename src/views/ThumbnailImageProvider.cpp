#include "views/ThumbnailImageProvider.h"

#include "model/StorageManager.h"

#include <QQuickTextureFactory>

#include <atomic>
#include <memory>
#include <mutex>

namespace {

// One request. The engine calls its functions on its image loader thread and deletes it
// after finished(); the library answers on the main thread. finished() is emitted exactly
// once, also for a cancelled request, since the engine waits for it to clean up.
class ThumbnailResponse final : public QQuickImageResponse
{
public:
    ThumbnailResponse() : m_cancelled(std::make_shared<std::atomic_bool>(false)) {}

    std::shared_ptr<const std::atomic_bool> cancelledFlag() const { return m_cancelled; }

    // Later, on the thread the response lives on: the engine listens for finished() only
    // once requestImageResponse() has returned.
    void deliverLater(const QImage &image)
    {
        QMetaObject::invokeMethod(
            this, [this, image] { deliver(image); }, Qt::QueuedConnection);
    }

    void deliver(const QImage &image)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_image = image;
        }
        emit finished();
    }

    QQuickTextureFactory *textureFactory() const override
    {
        const std::lock_guard lock(m_mutex);
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }

    void cancel() override { m_cancelled->store(true); }

private:
    std::shared_ptr<std::atomic_bool> m_cancelled;
    mutable std::mutex m_mutex;
    QImage m_image;
};

} // namespace

ThumbnailImageProvider::ThumbnailImageProvider(StorageManager *storage) : m_storage(storage) {}

QQuickImageResponse *ThumbnailImageProvider::requestImageResponse(const QString &id,
                                                                  const QSize &requestedSize)
{
    auto *response = new ThumbnailResponse;
    const qsizetype slash = id.lastIndexOf(QLatin1Char('/'));
    const QUuid captureId(slash >= 0 ? QStringView(id).left(slash) : QStringView(id));
    bool sized = false;
    double size = slash >= 0 ? id.mid(slash + 1).toDouble(&sized) : 0;
    if (!sized && requestedSize.isValid())
        size = qMax(requestedSize.width(), requestedSize.height());

    StorageManager *storage = m_storage;
    if (!storage || captureId.isNull() || size <= 0) {
        response->deliverLater({});
        return response;
    }
    const auto cancelled = response->cancelledFlag();
    // The library is main-thread only: the request is handed to it there. The response
    // stays alive until it is delivered, since the engine deletes it only after finished().
    const bool queued = QMetaObject::invokeMethod(
        storage,
        [storage, captureId, size, cancelled, response] {
            if (cancelled->load()) {
                response->deliver({});
                return;
            }
            storage->loadThumbnail(captureId, size, cancelled,
                                   [response](const QImage &image) { response->deliver(image); });
        },
        Qt::QueuedConnection);
    if (!queued)
        response->deliverLater({});
    return response;
}
