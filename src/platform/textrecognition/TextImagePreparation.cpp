#include "platform/textrecognition/TextImagePreparation.h"

#include "platform/textrecognition/TextImageScaling.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A summed-area table: the sum of any rectangle in four look-ups.
class SummedArea
{
public:
    explicit SummedArea(const QImage &grey)
        : m_width(grey.width()), m_height(grey.height()),
          m_sums(std::size_t(m_width + 1) * std::size_t(m_height + 1), 0)
    {
        for (int y = 0; y < m_height; ++y) {
            const uchar *row = grey.constScanLine(y);
            std::uint64_t rowSum = 0;
            for (int x = 0; x < m_width; ++x) {
                rowSum += row[x];
                at(x + 1, y + 1) = at(x + 1, y) + rowSum;
            }
        }
    }

    // The mean of the square of the given half side around (x, y), cut at the edges.
    int mean(int x, int y, int radius) const
    {
        const int left = std::max(0, x - radius);
        const int right = std::min(m_width, x + radius + 1);
        const int top = std::max(0, y - radius);
        const int bottom = std::min(m_height, y + radius + 1);
        const std::uint64_t sum =
            value(right, bottom) - value(right, top) - value(left, bottom) + value(left, top);
        return int(sum / (std::uint64_t(bottom - top) * std::uint64_t(right - left)));
    }

private:
    std::uint64_t &at(int x, int y) { return m_sums[std::size_t(y) * (m_width + 1) + x]; }
    std::uint64_t value(int x, int y) const { return m_sums[std::size_t(y) * (m_width + 1) + x]; }

    int m_width;
    int m_height;
    std::vector<std::uint64_t> m_sums;
};

// Half the side of the square over which the ground around a pixel is judged. Wider than a
// line of interface text is tall, so that the strokes of a letter never outweigh the ground
// around it, and narrow enough to follow a dark sidebar next to a light list.
constexpr int groundRadius = 40;

// Light text on a dark ground (a dark theme, a dark sidebar) becomes dark text on a light
// one. A panel of one ground, as most panels are, is inverted as a whole when that ground is
// dark: its median is its ground, since text covers less of it than that. A panel of mixed
// grounds (a window on a dark desktop, say) is inverted pixel by pixel, where the square
// around a pixel is dark on average.
void invertDarkGround(QImage &grey)
{
    std::uint64_t histogram[256] = {};
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            ++histogram[row[x]];
    }
    const std::uint64_t pixels = std::uint64_t(grey.width()) * std::uint64_t(grey.height());
    const std::uint64_t half = pixels / 2;
    std::uint64_t below = 0;
    int median = 0;
    while (median < 255 && below + histogram[median] <= half)
        below += histogram[median++];
    constexpr int sameShade = 12;
    std::uint64_t nearMedian = 0;
    for (int value = std::max(0, median - sameShade); value <= std::min(255, median + sameShade);
         ++value)
        nearMedian += histogram[value];
    // One ground: three quarters of the panel within a few shades of its median.
    if (nearMedian * 4 >= pixels * 3) {
        if (median < 128)
            grey.invertPixels();
        return;
    }
    const SummedArea sums(grey);
    for (int y = 0; y < grey.height(); ++y) {
        uchar *row = grey.scanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            if (sums.mean(x, y, groundRadius) < 128)
                row[x] = uchar(255 - row[x]);
        }
    }
}

// The running maximum (or minimum) over 2 * radius + 1 values, for one row or column (van
// Herk's method: block-wise prefix and suffix extremes, so each value costs three comparisons).
template <typename Pick>
void slidingExtreme(const uchar *in, uchar *out, int count, int step, int radius, uchar outside,
                    std::vector<uchar> &prefix, std::vector<uchar> &suffix, Pick pick)
{
    const int window = 2 * radius + 1;
    const int padded = count + 2 * radius;
    prefix.resize(std::size_t(padded));
    suffix.resize(std::size_t(padded));
    auto value = [&](int i) {
        const int source = i - radius;
        return source < 0 || source >= count ? outside : in[std::ptrdiff_t(source) * step];
    };
    for (int i = 0; i < padded; ++i)
        prefix[i] = i % window == 0 ? value(i) : pick(prefix[i - 1], value(i));
    for (int i = padded - 1; i >= 0; --i)
        suffix[i] =
            (i + 1) % window == 0 || i == padded - 1 ? value(i) : pick(suffix[i + 1], value(i));
    for (int i = 0; i < count; ++i)
        out[std::ptrdiff_t(i) * step] = pick(suffix[i], prefix[i + window - 1]);
}

// The brightest (or darkest) value in the square of the given half side around each pixel.
template <typename Pick>
QImage localExtreme(const QImage &grey, int radius, uchar outside, Pick pick)
{
    const int width = grey.width();
    const int height = grey.height();
    QImage rows(grey.size(), QImage::Format_Grayscale8);
    QImage result(grey.size(), QImage::Format_Grayscale8);
    std::vector<uchar> prefix;
    std::vector<uchar> suffix;
    for (int y = 0; y < height; ++y)
        slidingExtreme(grey.constScanLine(y), rows.scanLine(y), width, 1, radius, outside, prefix,
                       suffix, pick);
    // Both images have the same size and format, so their columns share one stride.
    const int stride = int(rows.bytesPerLine());
    for (int x = 0; x < width; ++x)
        slidingExtreme(rows.constBits() + x, result.bits() + x, height, stride, radius, outside,
                       prefix, suffix, pick);
    return result;
}

QImage localMaximum(const QImage &grey, int radius)
{
    return localExtreme(grey, radius, 0, [](uchar a, uchar b) { return std::max(a, b); });
}

QImage localMinimum(const QImage &grey, int radius)
{
    return localExtreme(grey, radius, 255, [](uchar a, uchar b) { return std::min(a, b); });
}

// Light text on a coloured widget (a button, a badge, a status bar, a selected row) is still
// light on a mid-grey ground once dark panels are inverted. Such a spot is judged on a square
// about as tall as the widget: its darkest value is a mid grey, not the black of text, and
// its mean lies near that darkest value, since the ground outweighs the text. There the grey
// range from the ground to the text is stretched the other way round: ground to white, text
// to black. The pixels near such a spot (the rim of the widget, whose square reaches into
// the page around it) are stretched with it, so that no frame is left around the text, but
// for the page itself: light areas wider than a stroke stay as they are.
void invertLightTextOnColour(QImage &grey)
{
    // About half the height of a small button or badge (17 to 32 px), so that the square
    // around its text lies mostly on the widget.
    constexpr int radius = 8;
    // Darker grounds than this are taken for dark text: the square inside a bold heading is
    // mostly dark too, and must not be inverted.
    constexpr int darkestGround = 45;
    constexpr int minimumContrast = 50;
    // The ground covers at least 65% of the square.
    constexpr int groundSharePercent = 35;
    // Half the width of the thickest stroke of interface text.
    constexpr int strokeRadius = 4;
    const QImage darkest = localMinimum(grey, radius);
    const QImage brightest = localMaximum(grey, radius);
    // Light areas wider than a stroke of text: the page around a widget, not its letters.
    const QImage wideLight = localMaximum(localMinimum(grey, strokeRadius), strokeRadius);
    const SummedArea sums(grey);
    QImage spots(grey.size(), QImage::Format_Grayscale8);
    spots.fill(0);
    bool any = false;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *low = darkest.constScanLine(y);
        const uchar *high = brightest.constScanLine(y);
        const uchar *row = grey.constScanLine(y);
        const uchar *wide = wideLight.constScanLine(y);
        uchar *spot = spots.scanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            const int range = high[x] - low[x];
            if (low[x] < darkestGround || range < minimumContrast)
                continue;
            const int middle = low[x] + range / 2;
            if (row[x] > middle && wide[x] > middle)
                continue;
            if ((sums.mean(x, y, radius) - low[x]) * 100 < range * groundSharePercent) {
                spot[x] = 255;
                any = true;
            }
        }
    }
    if (!any)
        return;
    const QImage nearSpots = localMaximum(spots, radius);
    for (int y = 0; y < grey.height(); ++y) {
        uchar *row = grey.scanLine(y);
        const uchar *low = darkest.constScanLine(y);
        const uchar *high = brightest.constScanLine(y);
        const uchar *spot = spots.constScanLine(y);
        const uchar *near = nearSpots.constScanLine(y);
        const uchar *wide = wideLight.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            if (!spot[x] && !near[x])
                continue;
            const int range = high[x] - low[x];
            const int middle = low[x] + range / 2;
            if (!spot[x] && row[x] > middle && wide[x] > middle)
                continue;
            row[x] = range < minimumContrast
                         ? 255
                         : uchar(std::clamp(255 - (row[x] - low[x]) * 255 / range, 0, 255));
        }
    }
}

// Divides every pixel by the brightest value near it, the ground under dark text: text on a
// mid-grey ground (a selected row, a button) gets the full contrast of text on white.
void flattenGround(QImage &grey)
{
    // Wider than the strokes of interface text, narrower than the padding around it.
    constexpr int radius = 5;
    const QImage ground = localMaximum(grey, radius);
    for (int y = 0; y < grey.height(); ++y) {
        uchar *row = grey.scanLine(y);
        const uchar *under = ground.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            row[x] = under[x] == 0 ? 255 : uchar(std::min(255, row[x] * 255 / under[x]));
    }
}

// Squares every grey value (on the scale from 0 to 1): light grey captions and placeholders,
// which Tesseract's global threshold drops next to black text, become mid-grey, while the
// white ground and black text stay as they are.
void darkenMidTones(QImage &grey)
{
    uchar squared[256];
    for (int value = 0; value < 256; ++value)
        squared[value] = uchar((value * value + 127) / 255);
    for (int y = 0; y < grey.height(); ++y) {
        uchar *row = grey.scanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            row[x] = squared[row[x]];
    }
}

} // namespace

QImage greyTextImage(const QImage &source)
{
    if (source.format() == QImage::Format_Grayscale8)
        return source;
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

PreparedTextImage prepareTextImage(const QImage &panel)
{
    PreparedTextImage prepared;
    if (panel.isNull())
        return prepared;
    QImage grey = greyTextImage(panel);
    invertDarkGround(grey);
    invertLightTextOnColour(grey);
    flattenGround(grey);
    darkenMidTones(grey);
    prepared.scale = upscaleForLetterHeight(typicalLetterHeight(grey));
    prepared.image = lanczosUpscaled(grey, prepared.scale);
    return prepared;
}
