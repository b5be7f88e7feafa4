#pragma once

#include <QHash>
#include <QImage>
#include <QQuickImageProvider>

#include <mutex>

// Serves the preview panel's thumbnail as "image://capturepreview/KEY?box=WxH": the capture
// fitted into the requested box (or the box in the query) with its aspect ratio kept, its corners
// rounded (radius 8) and a faint white border, so the view needs no masking effects.
class CapturePreviewThumbnailProvider final : public QQuickImageProvider
{
public:
    static constexpr char providerId[] = "capturepreview";

    CapturePreviewThumbnailProvider();

    void insert(const QString &key, const QImage &image);
    void remove(const QString &key);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // The thumbnail of image fitted into box (a zero side leaves that side free).
    static QImage renderThumbnail(const QImage &image, const QSize &box);

private:
    std::mutex m_mutex;
    QHash<QString, QImage> m_images;
};
