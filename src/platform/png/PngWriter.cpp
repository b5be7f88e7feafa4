#include "platform/png/PngWriter.h"

#include "platform/png/DeflateJoin.h"

#include <libdeflate.h>
#include <zlib.h>

#include <QThread>
#include <QThreadPool>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <memory>
#include <vector>

namespace {

// Measured on rendered windows with text: unfiltered rows at deflate level 1 give files a
// little smaller than Qt's writer in a sixth of its time; filters cost more than they save.
constexpr int defaultLevel = 1;
// The largest IDAT chunk we write; PNG allows 2^31 - 1.
constexpr qsizetype maxChunkData = qsizetype(1) << 30;
// Below this many bytes of filtered rows waking other threads gains too little.
constexpr qsizetype minParallelBytes = qsizetype(1) << 20;
// Each band starts its dictionary afresh, so bands are kept large.
constexpr qsizetype minBandBytes = qsizetype(256) << 10;
constexpr int maxBandThreads = 4;
// Rows of text take longer to deflate than rows of flat colour, so with a band per thread
// the image waits for its slowest band; with two per thread one that is done early takes
// the next. Measured on 1080p and 2160p screens: a seventh less time, 0.3% more bytes.
constexpr int bandsPerThread = 2;
// Idle band threads end after this, and the buffers they keep for the next image with them.
constexpr int bandThreadExpiryMs = 60 * 1000;

struct CompressorDeleter
{
    void operator()(libdeflate_compressor *compressor) const
    {
        libdeflate_free_compressor(compressor);
    }
};
using Compressor = std::unique_ptr<libdeflate_compressor, CompressorDeleter>;

libdeflate_compressor *compressorFor(int level)
{
    // One per thread and level: allocating one costs more than compressing a small image.
    thread_local Compressor compressors[13];
    Compressor &compressor = compressors[level];
    if (!compressor)
        compressor.reset(libdeflate_alloc_compressor(level));
    return compressor.get();
}

// A buffer that only grows, left uninitialised: its pages are touched once, by the first
// image that needs them, not again by every image after it.
class GrowingBuffer
{
public:
    quint8 *atLeast(size_t size)
    {
        if (size > m_size) {
            m_data.reset(new (std::nothrow) quint8[size]);
            m_size = m_data ? size : 0;
        }
        return m_data.get();
    }

private:
    std::unique_ptr<quint8[]> m_data;
    size_t m_size = 0;
};

QThreadPool &bandPool()
{
    static QThreadPool pool;
    static const bool configured = [] {
        pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, maxBandThreads));
        pool.setExpiryTimeout(bandThreadExpiryMs);
        return true;
    }();
    Q_UNUSED(configured);
    return pool;
}

// The image's rows in the byte order PNG stores, 8-bit RGB or RGBA. 32-bit images are
// read as they are, a row at a time, instead of being converted whole first; an ARGB
// image is written as RGB on the assumption that it is opaque, which writing each row
// confirms (screen captures are ARGB and opaque).
class PngRows
{
public:
    explicit PngRows(const QImage &image)
    {
        switch (image.format()) {
        case QImage::Format_RGB32:
            m_image = image;
            m_source = Source::words;
            break;
        case QImage::Format_ARGB32:
            m_image = image;
            m_source = Source::words;
            m_confirmOpaque = true;
            break;
        default:
            if (image.hasAlphaChannel()) {
                m_image = image.convertToFormat(QImage::Format_ARGB32);
                m_source = Source::words;
                m_confirmOpaque = true;
            } else {
                m_image = image.convertToFormat(QImage::Format_RGB888);
                m_source = Source::bytes;
            }
        }
    }

    // The same pixels with their alpha: for an image that proved translucent.
    PngRows withAlpha() const
    {
        PngRows rows = *this;
        rows.m_rgba = true;
        rows.m_confirmOpaque = false;
        return rows;
    }

    bool isNull() const { return m_image.isNull(); }
    bool rgba() const { return m_rgba; }
    int bytesPerPixel() const { return m_rgba ? 4 : 3; }
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    int rowLength() const { return width() * bytesPerPixel(); }

    // Writes row y to out; false when it holds a pixel that is not opaque and the rows
    // are RGB.
    bool write(int y, quint8 *out) const
    {
        if (m_source == Source::bytes) {
            std::memcpy(out, m_image.constScanLine(y), size_t(rowLength()));
            return true;
        }
        const auto *pixel = reinterpret_cast<const quint32 *>(m_image.constScanLine(y));
        const int count = width();
        if (m_rgba) {
            for (int x = 0; x < count; ++x, out += 4) {
                const quint32 value = pixel[x];
                out[0] = quint8(value >> 16);
                out[1] = quint8(value >> 8);
                out[2] = quint8(value);
                out[3] = quint8(value >> 24);
            }
            return true;
        }
        quint32 alpha = 0xff000000u;
        for (int x = 0; x < count; ++x, out += 3) {
            const quint32 value = pixel[x];
            alpha &= value;
            out[0] = quint8(value >> 16);
            out[1] = quint8(value >> 8);
            out[2] = quint8(value);
        }
        return !m_confirmOpaque || alpha == 0xff000000u;
    }

private:
    enum class Source { words, bytes };

    QImage m_image;
    Source m_source = Source::bytes;
    bool m_rgba = false;
    bool m_confirmOpaque = false;
};

inline quint8 paethPredictor(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return quint8(a);
    return quint8(pb <= pc ? b : c);
}

template <int bpp>
void filterRow(PngWriter::Filter filter, const quint8 *row, const quint8 *prior, int length,
               quint8 *out)
{
    using Filter = PngWriter::Filter;
    switch (filter) {
    case Filter::none:
        std::memcpy(out, row, size_t(length));
        return;
    case Filter::sub:
        for (int i = 0; i < bpp; ++i)
            out[i] = row[i];
        for (int i = bpp; i < length; ++i)
            out[i] = quint8(row[i] - row[i - bpp]);
        return;
    case Filter::up:
        for (int i = 0; i < length; ++i)
            out[i] = quint8(row[i] - (prior ? prior[i] : 0));
        return;
    case Filter::average:
        for (int i = 0; i < length; ++i) {
            const int left = i >= bpp ? row[i - bpp] : 0;
            const int above = prior ? prior[i] : 0;
            out[i] = quint8(row[i] - ((left + above) >> 1));
        }
        return;
    case Filter::adaptive:
        return;
    case Filter::paeth:
        for (int i = 0; i < length; ++i) {
            const int left = i >= bpp ? row[i - bpp] : 0;
            const int above = prior ? prior[i] : 0;
            const int aboveLeft = prior && i >= bpp ? prior[i - bpp] : 0;
            out[i] = quint8(row[i] - paethPredictor(left, above, aboveLeft));
        }
        return;
    }
}

void appendChunk(QByteArray &png, const char type[4], const char *data, qsizetype size)
{
    const qsizetype start = png.size();
    png.resize(start + 8);
    qToBigEndian(quint32(size), png.data() + start);
    std::memcpy(png.data() + start + 4, type, 4);
    png.append(data, size);
    const quint32 crc =
        libdeflate_crc32(0, png.constData() + start + 4, size_t(png.size() - start - 4));
    char crcBytes[4];
    qToBigEndian(crc, crcBytes);
    png.append(crcBytes, 4);
}

// The usual heuristic for choosing a row filter: the smallest sum of the filtered bytes
// taken as signed values.
inline quint32 cost(const quint8 *bytes, int length)
{
    quint32 sum = 0;
    for (int i = 0; i < length; ++i)
        sum += quint32(std::abs(int(qint8(bytes[i]))));
    return sum;
}

template <int bpp>
void filterRowAdaptive(const quint8 *row, const quint8 *prior, int length, quint8 *out,
                       QByteArray &scratch)
{
    using Filter = PngWriter::Filter;
    scratch.resize(qsizetype(length) * 2);
    auto *sub = reinterpret_cast<quint8 *>(scratch.data());
    quint8 *up = sub + length;
    filterRow<bpp>(Filter::sub, row, prior, length, sub);
    filterRow<bpp>(Filter::up, row, prior, length, up);
    const quint32 costs[3] = {cost(row, length), cost(sub, length), cost(up, length)};
    int best = 0;
    for (int i = 1; i < 3; ++i) {
        if (costs[i] < costs[best])
            best = i;
    }
    out[0] = quint8(best);
    std::memcpy(out + 1, best == 0 ? row : best == 1 ? sub : up, size_t(length));
}

// Filters rows [first, last) into out, each behind its filter type byte. The filters that
// look at the row above read it from the image, also for the first row of a band. False
// when a row proves an RGB image translucent, or once stop says another band found one.
bool filterRows(const PngRows &rows, PngWriter::Filter filter, int first, int last, quint8 *out,
                const std::atomic<bool> &stop)
{
    using Filter = PngWriter::Filter;
    const int length = rows.rowLength();
    const size_t stride = size_t(length) + 1;
    if (filter == Filter::none) {
        for (int y = first; y < last; ++y, out += stride) {
            out[0] = 0;
            if (!rows.write(y, out + 1) || stop.load(std::memory_order_relaxed))
                return false;
        }
        return true;
    }
    std::vector<quint8> lines(size_t(length) * 2);
    quint8 *row = lines.data();
    quint8 *prior = nullptr;
    if (first > 0) {
        prior = lines.data() + length;
        if (!rows.write(first - 1, prior))
            return false;
    }
    QByteArray scratch;
    for (int y = first; y < last; ++y, out += stride) {
        if (!rows.write(y, row) || stop.load(std::memory_order_relaxed))
            return false;
        if (filter == Filter::adaptive) {
            if (rows.rgba())
                filterRowAdaptive<4>(row, prior, length, out, scratch);
            else
                filterRowAdaptive<3>(row, prior, length, out, scratch);
        } else {
            out[0] = quint8(filter);
            if (rows.rgba())
                filterRow<4>(filter, row, prior, length, out + 1);
            else
                filterRow<3>(filter, row, prior, length, out + 1);
        }
        quint8 *const done = row;
        row = prior ? prior : lines.data() + length;
        prior = done;
    }
    return true;
}

enum class Deflated { done, translucent, failed };

quint16 zlibHeader(int level)
{
    // As libdeflate writes it: deflate with a 32 KiB window, the level's hint, the check.
    const int hint = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    const quint16 header = quint16(0x7800 | hint << 6);
    return quint16(header | (31 - header % 31));
}

// The whole image in one deflate pass on this thread: small images.
Deflated deflateAtOnce(const PngRows &rows, PngWriter::Filter filter, int level, QByteArray &zlib)
{
    const size_t size = (size_t(rows.rowLength()) + 1) * size_t(rows.height());
    std::unique_ptr<quint8[]> filtered(new (std::nothrow) quint8[size]);
    libdeflate_compressor *compressor = compressorFor(level);
    if (!filtered || !compressor)
        return Deflated::failed;
    const std::atomic<bool> never{false};
    if (!filterRows(rows, filter, 0, rows.height(), filtered.get(), never))
        return Deflated::translucent;
    zlib.resize(qsizetype(libdeflate_zlib_compress_bound(compressor, size)));
    const size_t compressed = libdeflate_zlib_compress(compressor, filtered.get(), size,
                                                       zlib.data(), size_t(zlib.size()));
    if (compressed == 0)
        return Deflated::failed;
    zlib.resize(qsizetype(compressed));
    return Deflated::done;
}

struct Band
{
    int first = 0;
    int last = 0;
    bool isLast = false;
    QByteArray deflated;
    quint32 adler = 1;
    size_t inputSize = 0;
    Deflated outcome = Deflated::failed;
};

// One band on a thread of the pool: filtered into the thread's own buffer, which the next
// image reuses, and deflated into the band's.
void deflateBand(const PngRows &rows, PngWriter::Filter filter, int level, Band &band,
                 std::atomic<bool> &stop)
{
    thread_local GrowingBuffer filteredBuffer;
    band.inputSize = (size_t(rows.rowLength()) + 1) * size_t(band.last - band.first);
    quint8 *filtered = filteredBuffer.atLeast(band.inputSize);
    libdeflate_compressor *compressor = compressorFor(level);
    if (!filtered || !compressor) {
        stop = true;
        return;
    }
    if (!filterRows(rows, filter, band.first, band.last, filtered, stop)) {
        if (!stop.exchange(true))
            band.outcome = Deflated::translucent;
        return;
    }
    band.adler = libdeflate_adler32(1, filtered, band.inputSize);
    const size_t bound = libdeflate_deflate_compress_bound(compressor, band.inputSize);
    band.deflated.resize(qsizetype(bound) + DeflateJoin::tailRoom);
    auto *out = reinterpret_cast<quint8 *>(band.deflated.data());
    const size_t compressed =
        libdeflate_deflate_compress(compressor, filtered, band.inputSize, out, bound);
    const qsizetype joinable = compressed == 0 ? 0
                               : band.isLast   ? qsizetype(compressed)
                                               : DeflateJoin::openEnd(out, qsizetype(compressed));
    if (joinable == 0) {
        stop = true;
        return;
    }
    band.deflated.resize(joinable);
    band.outcome = Deflated::done;
}

// Bands of rows deflated side by side and joined into one zlib stream: the check value of
// the whole is combined from the bands' own.
Deflated deflateInBands(const PngRows &rows, PngWriter::Filter filter, int level, int bandCount,
                        QByteArray &zlib)
{
    std::vector<Band> bands(static_cast<size_t>(bandCount));
    for (int i = 0; i < bandCount; ++i) {
        Band &band = bands[size_t(i)];
        band.first = int(qint64(rows.height()) * i / bandCount);
        band.last = int(qint64(rows.height()) * (i + 1) / bandCount);
        band.isLast = i == bandCount - 1;
    }
    std::atomic<bool> stop{false};
    std::latch finished(bandCount);
    for (Band &band : bands) {
        bandPool().start([&rows, filter, level, &band, &stop, &finished] {
            deflateBand(rows, filter, level, band, stop);
            finished.count_down();
        });
    }
    finished.wait();

    // The band that found a translucent pixel stopped the others, which then end unfinished.
    const auto outcome = [&bands](Deflated wanted) {
        return std::any_of(bands.cbegin(), bands.cend(),
                           [wanted](const Band &band) { return band.outcome == wanted; });
    };
    if (outcome(Deflated::translucent))
        return Deflated::translucent;
    if (outcome(Deflated::failed))
        return Deflated::failed;
    qsizetype size = 6;
    quint32 adler = 1;
    for (const Band &band : bands) {
        size += band.deflated.size();
        adler = quint32(adler32_combine(adler, band.adler, z_off_t(band.inputSize)));
    }
    zlib.reserve(size);
    char header[2];
    qToBigEndian(zlibHeader(level), header);
    zlib.append(header, 2);
    for (const Band &band : bands)
        zlib.append(band.deflated);
    char check[4];
    qToBigEndian(adler, check);
    zlib.append(check, 4);
    return Deflated::done;
}

Deflated deflateRows(const PngRows &rows, PngWriter::Filter filter, int level,
                     PngWriter::Threads threads, QByteArray &zlib)
{
    const qsizetype size = (qsizetype(rows.rowLength()) + 1) * rows.height();
    const int bandCount = int(std::min<qsizetype>(
        {qsizetype(bandPool().maxThreadCount()) * bandsPerThread, size / minBandBytes,
         rows.height()}));
    if (threads == PngWriter::Threads::one || size < minParallelBytes || bandCount < 2)
        return deflateAtOnce(rows, filter, level, zlib);
    return deflateInBands(rows, filter, level, bandCount, zlib);
}

} // namespace

std::optional<QByteArray> PngWriter::encode(const QImage &image)
{
    return encode(image, Filter::none, defaultLevel);
}

std::optional<QByteArray> PngWriter::encode(const QImage &image, Filter filter, int level,
                                            Threads threads)
{
    if (image.isNull() || level < 1 || level > 12)
        return std::nullopt;
    PngRows rows(image);
    if (rows.isNull())
        return std::nullopt;
    QByteArray zlib;
    Deflated deflated = deflateRows(rows, filter, level, threads, zlib);
    if (deflated == Deflated::translucent) {
        rows = rows.withAlpha();
        zlib.clear();
        deflated = deflateRows(rows, filter, level, threads, zlib);
    }
    if (deflated != Deflated::done)
        return std::nullopt;

    QByteArray png;
    png.reserve(zlib.size() + 64);
    png.append("\x89PNG\r\n\x1a\n", 8);
    char header[13];
    qToBigEndian(quint32(rows.width()), header);
    qToBigEndian(quint32(rows.height()), header + 4);
    header[8] = 8;                   // bits per channel
    header[9] = rows.rgba() ? 6 : 2; // colour type: RGBA or RGB
    header[10] = header[11] = 0;     // deflate, adaptive filtering
    header[12] = 0;                  // not interlaced
    appendChunk(png, "IHDR", header, sizeof header);
    for (qsizetype offset = 0; offset < zlib.size(); offset += maxChunkData)
        appendChunk(png, "IDAT", zlib.constData() + offset,
                    qMin(maxChunkData, zlib.size() - offset));
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}
