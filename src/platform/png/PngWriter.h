#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

// A fast lossless PNG encoder for captures: the image's pixels at its own size, 8 bits per
// channel, RGB when every pixel is opaque and RGBA otherwise, no metadata chunks. It spends
// its time on one deflate pass (libdeflate) instead of zlib's slower search, which keeps a
// 1080p screenshot in the tens of milliseconds. Any thread.
class PngWriter final
{
public:
    // adaptive picks none, sub or up for each row, whichever leaves the smallest values.
    enum class Filter { none, sub, up, average, paeth, adaptive };

    // The encoded file, or nothing for a null image or when memory runs out.
    static std::optional<QByteArray> encode(const QImage &image);

    // The same with a chosen row filter and deflate level (1 to 12), for measurements.
    static std::optional<QByteArray> encode(const QImage &image, Filter filter, int level);
};
