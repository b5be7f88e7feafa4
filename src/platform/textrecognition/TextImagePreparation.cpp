#include "platform/textrecognition/TextImagePreparation.h"

#include <QPainter>

#include <cstdint>
#include <vector>

namespace {

// Half the side of the square over which the local ground is judged. Wider than a line of
// interface text is tall, so that the strokes of a letter never outweigh the ground around
// it, and narrow enough to follow a dark sidebar next to a light list.
constexpr int groundRadius = 40;

// Images whose text is this small or smaller in both directions are scaled up.
constexpr qint64 maxPixelsForUpscale = 2560LL * 1600LL;

QImage toGrey(const QImage &source)
{
    if (!source.hasAlphaChannel())
        return source.convertToFormat(QImage::Format_Grayscale8);
    // Transparent pixels would read as black; put the image on white first.
    QImage opaque(source.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, source);
    painter.end();
    return opaque.convertToFormat(QImage::Format_Grayscale8);
}

// Inverts every pixel whose surroundings are dark on average, so that light text on a
// dark ground becomes dark text on a light one while the rest stays as it is.
void normaliseTextPolarity(QImage &grey)
{
    const int width = grey.width();
    const int height = grey.height();
    const int stride = width + 1;
    std::vector<std::uint32_t> sums(std::size_t(stride) * std::size_t(height + 1), 0);
    bool anyDark = false;
    for (int y = 0; y < height; ++y) {
        const uchar *row = grey.constScanLine(y);
        std::uint32_t rowSum = 0;
        for (int x = 0; x < width; ++x) {
            rowSum += row[x];
            anyDark = anyDark || row[x] < 128;
            sums[std::size_t(y + 1) * stride + x + 1] =
                sums[std::size_t(y) * stride + x + 1] + rowSum;
        }
    }
    if (!anyDark)
        return;
    for (int y = 0; y < height; ++y) {
        const int top = std::max(0, y - groundRadius);
        const int bottom = std::min(height, y + groundRadius + 1);
        uchar *row = grey.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const int left = std::max(0, x - groundRadius);
            const int right = std::min(width, x + groundRadius + 1);
            const std::uint32_t sum = sums[std::size_t(bottom) * stride + right] -
                                      sums[std::size_t(top) * stride + right] -
                                      sums[std::size_t(bottom) * stride + left] +
                                      sums[std::size_t(top) * stride + left];
            const std::uint32_t area = std::uint32_t(bottom - top) * std::uint32_t(right - left);
            if (sum < 128 * area)
                row[x] = uchar(255 - row[x]);
        }
    }
}

} // namespace

PreparedTextImage prepareTextImage(const QImage &source)
{
    PreparedTextImage prepared;
    if (source.isNull())
        return prepared;
    QImage grey = toGrey(source);
    normaliseTextPolarity(grey);
    // The recogniser's page layout analysis loses interface text of 11 to 13 pixels; twice
    // the size it finds and reads it. Large images are left as they are to bound the time.
    if (qint64(grey.width()) * grey.height() <= maxPixelsForUpscale) {
        prepared.scale = 2;
        grey = grey.scaled(grey.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_Grayscale8);
    }
    prepared.image = std::move(grey);
    return prepared;
}
