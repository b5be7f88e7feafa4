/*
 * Keeps captures by key and renders a scaled, rounded copy for each request. QML may ask from a
 * loading thread while the GUI thread inserts and removes, so a mutex guards the map. It is held
 * just for the map access: QImage shares its pixels, so taking a copy is cheap and the slow
 * rendering runs unlocked.
 */
#include "app/CapturePreviewThumbnailProvider.h"

#include <QPainter>
#include <QPainterPath>
#include <QThreadPool>
#include <QUrlQuery>

namespace {
constexpr qreal cornerRadius = 8;
} // namespace

CapturePreviewThumbnailProvider::CapturePreviewThumbnailProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

void CapturePreviewThumbnailProvider::insert(const QString &key, const QImage &image)
{
    const std::lock_guard lock(m_mutex);
    m_images.insert(key, image);
}

void CapturePreviewThumbnailProvider::remove(const QString &key)
{
    QImage capture;
    {
        const std::lock_guard lock(m_mutex);
        // An unknown key yields a null image, which makes a repeated removal harmless.
        capture = m_images.take(key);
    }
    // Often the last hold on the capture's pixels: giving megabytes back to the system takes
    // the GUI thread milliseconds, while the next capture's panel may be coming up.
    if (!capture.isNull())
        QThreadPool::globalInstance()->start([capture = std::move(capture)]() mutable {
            capture = QImage();
        });
}

QImage CapturePreviewThumbnailProvider::requestImage(const QString &id, QSize *size,
                                                     const QSize &requestedSize)
{
    const qsizetype queryStart = id.indexOf(QLatin1Char('?'));
    QSize box = requestedSize;
    // A valid requestedSize wins over the query. "KEY?box=290x160" gives 290 × 160; a side that is
    // not a number becomes 0, which leaves it free.
    if (queryStart >= 0 && !box.isValid()) {
        const QStringList sides = QUrlQuery(id.mid(queryStart + 1))
                                      .queryItemValue(QStringLiteral("box"))
                                      .split(QLatin1Char('x'));
        if (sides.size() == 2)
            box = QSize(sides[0].toInt(), sides[1].toInt());
    }
    QImage image;
    {
        const std::lock_guard lock(m_mutex);
        // Without a query queryStart is -1, and left() then returns the whole id.
        image = m_images.value(id.left(queryStart));
    }
    const QImage thumbnail = renderThumbnail(image, box);
    if (size)
        *size = thumbnail.size();
    return thumbnail;
}

QImage CapturePreviewThumbnailProvider::renderThumbnail(const QImage &image, const QSize &box)
{
    if (image.isNull())
        return {};
    QSize fitted = image.size();
    if (box.width() > 0 || box.height() > 0) {
        const QSize bounds(box.width() > 0 ? box.width() : INT_MAX,
                           box.height() > 0 ? box.height() : INT_MAX);
        // A 3000 × 2000 capture in a 290 × 160 box becomes 240 × 160. A 5000 × 2 strip would come
        // out 290 × 0, so each side is held to at least 1.
        fitted = image.size().scaled(bounds, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    }
    QImage thumbnail(fitted, QImage::Format_ARGB32_Premultiplied);
    thumbnail.fill(Qt::transparent);
    QPainter painter(&thumbnail);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF bounds(QPointF(0, 0), QSizeF(fitted));
    QPainterPath rounded;
    rounded.addRoundedRect(bounds, cornerRadius, cornerRadius);
    painter.setClipPath(rounded);
    painter.drawImage(bounds, image);
    painter.setClipping(false);
    painter.setPen(QPen(QColor(255, 255, 255, int(0.18 * 255)), 1));
    painter.setBrush(Qt::NoBrush);
    // Inset by half a pixel so that the 1-pixel pen, centred on its path, covers whole pixels
    // along the edge instead of being cut in half.
    painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    return thumbnail;
}
