#include "platform/textrecognition/TextImagePreparation.h"

#include "platform/textrecognition/PanelSegmentation.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Half the side of the square over which the local ground is judged. Wider than a line of
// interface text is tall, so that the strokes of a letter never outweigh the ground around
// it, and narrow enough to follow a dark sidebar next to a light list.
constexpr int groundRadius = 40;

// Small images are scaled up to about this many pixels, at most twice their size; a full
// screen is read as it is. Measured on interface text of 11 to 16 px: twice the size reads a
// few more words but takes 1.7 times as long on a 1920x1080 screen, past what a capture may
// cost; a cut-out of a screen can afford it, and its small text needs it most.
constexpr double upscaledPixels = 1920.0 * 1080.0;
constexpr double maxUpscale = 2;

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

// The running maximum over 2 * radius + 1 values, for one row or column (van Herk's method:
// block-wise prefix and suffix maxima, so each value costs three comparisons).
void slidingMaximum(const uchar *in, uchar *out, int count, int step, int radius,
                    std::vector<uchar> &prefix, std::vector<uchar> &suffix)
{
    const int window = 2 * radius + 1;
    const int padded = count + 2 * radius;
    prefix.resize(std::size_t(padded));
    suffix.resize(std::size_t(padded));
    auto value = [&](int i) {
        const int source = i - radius;
        return source < 0 || source >= count ? uchar(0) : in[std::ptrdiff_t(source) * step];
    };
    for (int i = 0; i < padded; ++i)
        prefix[i] = i % window == 0 ? value(i) : std::max(prefix[i - 1], value(i));
    for (int i = padded - 1; i >= 0; --i)
        suffix[i] =
            (i + 1) % window == 0 || i == padded - 1 ? value(i) : std::max(suffix[i + 1], value(i));
    for (int i = 0; i < count; ++i)
        out[std::ptrdiff_t(i) * step] = std::max(suffix[i], prefix[i + window - 1]);
}

// Divides every pixel by the brightest value near it, the ground under dark text: text on a
// mid-grey ground (a selected row, a button) gets the full contrast of text on white.
void flattenGround(QImage &grey)
{
    // Wider than the strokes of interface text, narrower than the padding around it.
    constexpr int radius = 5;
    const int width = grey.width();
    const int height = grey.height();
    QImage ground(grey.size(), QImage::Format_Grayscale8);
    QImage rows(grey.size(), QImage::Format_Grayscale8);
    std::vector<uchar> prefix;
    std::vector<uchar> suffix;
    for (int y = 0; y < height; ++y)
        slidingMaximum(grey.constScanLine(y), rows.scanLine(y), width, 1, radius, prefix, suffix);
    const int stride = int(rows.bytesPerLine());
    for (int x = 0; x < width; ++x)
        slidingMaximum(rows.constBits() + x, ground.bits() + x, height, stride, radius, prefix,
                       suffix);
    for (int y = 0; y < height; ++y) {
        uchar *row = grey.scanLine(y);
        const uchar *under = ground.constScanLine(y);
        for (int x = 0; x < width; ++x)
            row[x] = under[x] == 0 ? 255 : uchar(std::min(255, row[x] * 255 / under[x]));
    }
}

} // namespace

PreparedTextImage prepareTextImage(const QImage &source)
{
    PreparedTextImage prepared;
    if (source.isNull())
        return prepared;
    QImage grey = toGrey(source);
    const QList<QRect> panels = findPanels(grey);
    normaliseTextPolarity(grey);
    flattenGround(grey);
    const double pixels = double(grey.width()) * grey.height();
    prepared.scale = std::clamp(std::sqrt(upscaledPixels / pixels), 1.0, maxUpscale);
    if (prepared.scale > 1.01) {
        const QSize size = (QSizeF(grey.size()) * prepared.scale).toSize();
        grey = grey.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_Grayscale8);
    } else {
        prepared.scale = 1;
    }
    for (const QRect &panel : panels) {
        prepared.panels.append(
            QRectF(QPointF(panel.topLeft()) * prepared.scale, QSizeF(panel.size()) * prepared.scale)
                .toAlignedRect()
                .intersected(grey.rect()));
    }
    prepared.image = std::move(grey);
    return prepared;
}
