#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

// A fast lossless PNG encoder for captures: the image's pixels at its own size, 8 bits per
// channel, RGB when every pixel is opaque and RGBA otherwise, no metadata chunks. It spends
// its time on one deflate pass (libdeflate) instead of zlib's slower search, and a large
// image is deflated in bands of rows on a few threads of its own, joined into the one zlib
// stream PNG requires. Any thread; needs no event loop.
class PngWriter final
{
public:
    // adaptive picks none, sub or up for each row, whichever leaves the smallest values.
    enum class Filter { none, sub, up, average, paeth, adaptive };

    // The encoded file, or nothing for a null image or when memory runs out.
    static std::optional<QByteArray> encode(const QImage &image);

    enum class Threads { several, one };

    // The same with a chosen row filter and deflate level (1 to 12), for measurements; with
    // Threads::one also a large image is deflated in one pass on the calling thread.
    static std::optional<QByteArray> encode(const QImage &image, Filter filter, int level,
                                            Threads threads = Threads::several);
};
