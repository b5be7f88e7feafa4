#pragma once

#include <QQuickAsyncImageProvider>

class StorageManager;

// Serves "image://thumbnail/<id>/<size>": the thumbnail of the capture with that id whose
// longer side is at most size pixels, from the capture library's cache or decoded on its
// worker threads, never on the GUI thread. The size in the URL is the cache key's size, so
// a row (220), a card (480) and the detail pane (900) each get their own entry. A request
// the engine cancels (its delegate scrolled away) is dropped before it is decoded. An
// unknown id or a missing file gives an empty image, and the view shows its placeholder.
class ThumbnailImageProvider final : public QQuickAsyncImageProvider
{
public:
    static constexpr char providerId[] = "thumbnail";

    // storage outlives the engine that owns the provider.
    explicit ThumbnailImageProvider(StorageManager *storage);

    QQuickImageResponse *requestImageResponse(const QString &id,
                                              const QSize &requestedSize) override;

private:
    StorageManager *m_storage;
};
