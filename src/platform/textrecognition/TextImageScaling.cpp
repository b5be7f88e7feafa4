#include "platform/textrecognition/TextImageScaling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

double lanczos(double x)
{
    constexpr double lobes = 3;
    if (x == 0)
        return 1;
    if (std::abs(x) >= lobes)
        return 0;
    const double px = std::numbers::pi * x;
    return lobes * std::sin(px) * std::sin(px / lobes) / (px * px);
}

// For each output position along one axis, the first source position and the weights of the
// six source positions from there, in fixed point, summing to one.
struct Taps
{
    static constexpr int count = 6;
    static constexpr int one = 1 << 12;
    std::vector<int> first;
    std::vector<int> weights;
};

Taps lanczosTaps(int sourceLength, int factor)
{
    Taps taps;
    const int length = sourceLength * factor;
    taps.first.resize(std::size_t(length));
    taps.weights.resize(std::size_t(length) * Taps::count);
    for (int i = 0; i < length; ++i) {
        const double centre = (i + 0.5) / factor - 0.5;
        const int first = int(std::floor(centre)) - 2;
        double raw[Taps::count];
        double total = 0;
        for (int k = 0; k < Taps::count; ++k) {
            raw[k] = lanczos(centre - (first + k));
            total += raw[k];
        }
        int sum = 0;
        for (int k = 0; k < Taps::count; ++k) {
            const int weight = int(std::lround(raw[k] / total * Taps::one));
            taps.weights[std::size_t(i) * Taps::count + k] = weight;
            sum += weight;
        }
        taps.weights[std::size_t(i) * Taps::count + 2] += Taps::one - sum;
        taps.first[std::size_t(i)] = first;
    }
    return taps;
}

// The median letter height of dark components in a binarised image, found as runs of dark
// pixels joined row by row into connected shapes.
struct Shape
{
    int parent;
    int top, bottom, left, right;
};

int findRoot(std::vector<Shape> &shapes, int i)
{
    while (shapes[std::size_t(i)].parent != i) {
        shapes[std::size_t(i)].parent = shapes[std::size_t(shapes[std::size_t(i)].parent)].parent;
        i = shapes[std::size_t(i)].parent;
    }
    return i;
}

void join(std::vector<Shape> &shapes, int a, int b)
{
    a = findRoot(shapes, a);
    b = findRoot(shapes, b);
    if (a == b)
        return;
    Shape &into = shapes[std::size_t(std::min(a, b))];
    const Shape &from = shapes[std::size_t(std::max(a, b))];
    into.top = std::min(into.top, from.top);
    into.bottom = std::max(into.bottom, from.bottom);
    into.left = std::min(into.left, from.left);
    into.right = std::max(into.right, from.right);
    shapes[std::size_t(std::max(a, b))].parent = std::min(a, b);
}

} // namespace

int typicalLetterHeight(const QImage &grey)
{
    struct Run
    {
        int left, right, shape;
    };
    // Light grey captions count as text too.
    constexpr int ink = 200;
    std::vector<Shape> shapes;
    std::vector<Run> previous;
    std::vector<Run> current;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *row = grey.constScanLine(y);
        current.clear();
        for (int x = 0; x < grey.width();) {
            if (row[x] >= ink) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < grey.width() && row[x] < ink)
                ++x;
            const int shape = int(shapes.size());
            shapes.push_back({shape, y, y, left, x - 1});
            current.push_back({left, x - 1, shape});
        }
        // Runs that touch, diagonals included, belong to one shape.
        std::size_t above = 0;
        for (const Run &run : current) {
            while (above < previous.size() && previous[above].right < run.left - 1)
                ++above;
            for (std::size_t i = above; i < previous.size() && previous[i].left <= run.right + 1;
                 ++i)
                join(shapes, run.shape, previous[i].shape);
        }
        std::swap(previous, current);
    }
    std::vector<int> heights;
    for (int i = 0; i < int(shapes.size()); ++i) {
        const Shape &shape = shapes[std::size_t(i)];
        if (shape.parent != i)
            continue;
        const int height = shape.bottom - shape.top + 1;
        const int width = shape.right - shape.left + 1;
        // Letters, or words whose letters touch, not dots, rules, frames or pictures.
        if (height >= 4 && height <= 120 && width <= 30 * height)
            heights.push_back(height);
    }
    if (heights.size() < 3)
        return 0;
    std::nth_element(heights.begin(), heights.begin() + std::ptrdiff_t(heights.size() / 2),
                     heights.end());
    return heights[heights.size() / 2];
}

int upscaleForLetterHeight(int letterHeight)
{
    // Tesseract reads letters best from about 20 px up. Measured on the corpus of interface
    // pages: three times the size gains a little over twice for the smallest text, at more
    // than twice the cost, so it is kept for letters under 8 px (text of about 11 px).
    if (letterHeight <= 0 || letterHeight >= 20)
        return 1;
    return letterHeight < 8 ? 3 : 2;
}

QImage lanczosUpscaled(const QImage &grey, int factor)
{
    if (factor <= 1 || grey.isNull())
        return grey;
    const int width = grey.width();
    const int height = grey.height();
    const Taps across = lanczosTaps(width, factor);
    const Taps down = lanczosTaps(height, factor);
    // Rows first, kept in fixed point, then columns.
    std::vector<std::int32_t> rows(std::size_t(width) * factor * height);
    for (int y = 0; y < height; ++y) {
        const uchar *in = grey.constScanLine(y);
        std::int32_t *out = rows.data() + std::size_t(y) * width * factor;
        for (int x = 0; x < width * factor; ++x) {
            const int first = across.first[std::size_t(x)];
            const int *weights = across.weights.data() + std::size_t(x) * Taps::count;
            std::int32_t sum = 0;
            for (int k = 0; k < Taps::count; ++k)
                sum += weights[k] * in[std::clamp(first + k, 0, width - 1)];
            out[x] = sum;
        }
    }
    QImage result(width * factor, height * factor, QImage::Format_Grayscale8);
    const int outWidth = width * factor;
    std::vector<std::int64_t> line(static_cast<std::size_t>(outWidth));
    for (int y = 0; y < height * factor; ++y) {
        const int first = down.first[std::size_t(y)];
        const int *weights = down.weights.data() + std::size_t(y) * Taps::count;
        std::fill(line.begin(), line.end(), 0);
        for (int k = 0; k < Taps::count; ++k) {
            const std::int32_t *in =
                rows.data() + std::size_t(std::clamp(first + k, 0, height - 1)) * outWidth;
            const std::int64_t weight = weights[k];
            for (int x = 0; x < outWidth; ++x)
                line[std::size_t(x)] += weight * in[x];
        }
        uchar *out = result.scanLine(y);
        constexpr std::int64_t scale = std::int64_t(Taps::one) * Taps::one;
        for (int x = 0; x < outWidth; ++x)
            out[x] =
                uchar(std::clamp<std::int64_t>((line[std::size_t(x)] + scale / 2) / scale, 0, 255));
    }
    return result;
}
