// The capture PNG encoder: every pixel comes back as it went in, at the image's own size,
// and the file holds nothing but the image.
#include "platform/png/PngWriter.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

#include <libdeflate.h>

namespace {

// Encodes drawn images with PngWriter and takes the files apart again. chunksOf splits a file into
// chunks, zlibStreamOf joins the compressed data, libdeflate inflates it, and Qt's own PNG reader
// decodes the whole for a comparison of pixels. pattern draws varied pixels from a formula, while
// windowLike draws something that compresses like a screen. The earlier tests use the encoder's
// defaults; the later ones choose the filter and cover images on both sides of the size at which
// work is split into bands.
QImage pattern(int width, int height, QImage::Format format, bool translucent)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int alpha = translucent ? (x * 37 + y * 11) % 256 : 255;
            // Neighbouring pixels differ in every channel, so swapped channels or shifted rows
            // show up. At x = 40, y = 20 red is 280 % 256 = 24, green is 260 % 256 = 4 and blue is
            // 40 ^ 20 = 60.
            image.setPixel(x, y, qRgba((x * 7) % 256, (y * 13) % 256, (x ^ y) % 256, alpha));
        }
    }
    return image.convertToFormat(format);
}

// Something like a window on a screen, drawn without fonts: a title bar, lines of word-like
// marks, a gradient with shapes, a patch of noise. It compresses as screens do, so that
// the cost of the bands is measured on what they cost on captures.
QImage windowLike(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0xf6, 0xf5, 0xf4));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A fixed seed draws the same picture on every run, so the sizes measured from it can be
    // compared.
    QRandomGenerator random(7);
    painter.fillRect(0, 0, width, 30, QColor(0x30, 0x30, 0x36));
    for (int y = 50; y < height * 2 / 3; y += 18) {
        for (int x = 20; x < width / 2;) {
            // Words are 8 to 57 pixels wide with a gap of 6, and x moves on by both, so the loop
            // always ends.
            const int word = 8 + int(random.bounded(50));
            painter.fillRect(QRectF(x, y, word, 9 + random.bounded(3.0)),
                             QColor(0x24, 0x24, 0x24, 120 + int(random.bounded(120))));
            x += word + 6;
        }
    }
    const QRect photo(width / 2 + 10, 50, width / 2 - 20, height / 2);
    QLinearGradient sky(photo.topLeft(), photo.bottomRight());
    sky.setColorAt(0, QColor(0x35, 0x84, 0xe4));
    sky.setColorAt(1, QColor(0x26, 0xa2, 0x69));
    painter.fillRect(photo, sky);
    for (int i = 0; i < 30; ++i) {
        painter.setBrush(QColor::fromHsv(int(random.bounded(360)), 120, 200, 120));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(photo.left() + random.bounded(double(photo.width())),
                                    photo.top() + random.bounded(double(photo.height()))),
                            20.0, 30.0);
    }
    // The painter has to let go of the image before its rows are written directly.
    painter.end();
    // At 1920 by 1080 the noise fills rows 810 to 863 and columns 960 to 1151. Random pixels
    // hardly compress, as a photograph on a screen would not.
    for (int y = height * 3 / 4; y < height * 3 / 4 + height / 20; ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = width / 2; x < width / 2 + width / 10; ++x)
            line[x] = 0xff000000u | random.generate();
    }
    return image;
}

struct Chunk
{
    QByteArray type;
    QByteArray data;
};

QList<Chunk> chunksOf(const QByteArray &png)
{
    QList<Chunk> chunks;
    // The first 8 bytes are the PNG signature. A chunk is a length, a type, the data and a check
    // value, so 12 bytes surround the data: IHDR with its 13 bytes runs from 8 to 33. The check
    // value is skipped, not verified.
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const auto length = qFromBigEndian<quint32>(png.constData() + at);
        chunks.append({png.mid(at + 4, 4), png.mid(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

// The IDAT chunks' data, which must be one zlib stream.
QByteArray zlibStreamOf(const QList<Chunk> &chunks)
{
    QByteArray stream;
    for (const Chunk &chunk : chunks) {
        if (chunk.type == "IDAT")
            stream += chunk.data;
    }
    return stream;
}

} // namespace

class tst_PngWriter : public QObject
{
    Q_OBJECT

private slots:
    void pixelsSurviveTheRoundTrip_data()
    {
        QTest::addColumn<QImage>("image");
        // This is the colour type in the PNG header: 2 for RGB, 6 for RGB with alpha.
        QTest::addColumn<int>("colourType");
        QTest::addRow("opaque 32-bit screen capture")
            << pattern(97, 61, QImage::Format_RGB32, false) << 2;
        // The format has an alpha channel but no pixel uses it, so the encoder must go by the
        // pixels and write plain RGB.
        QTest::addRow("ARGB that happens to be opaque")
            << pattern(64, 32, QImage::Format_ARGB32, false) << 2;
        QTest::addRow("translucent ARGB") << pattern(64, 33, QImage::Format_ARGB32, true) << 6;
        QTest::addRow("one pixel") << pattern(1, 1, QImage::Format_RGB32, false) << 2;
        QTest::addRow("one wide row") << pattern(3001, 1, QImage::Format_RGB32, false) << 2;
        QTest::addRow("24-bit RGB") << pattern(31, 17, QImage::Format_RGB888, false) << 2;
        // Grey images are written as RGB too, not with PNG's own grey type.
        QTest::addRow("grey levels") << pattern(40, 20, QImage::Format_RGB32, false)
                                            .convertToFormat(QImage::Format_Grayscale8)
                                     << 2;
    }

    void pixelsSurviveTheRoundTrip()
    {
        QFETCH(QImage, image);
        QFETCH(int, colourType);
        const std::optional<QByteArray> png = PngWriter::encode(image);
        QVERIFY(png);

        const QList<Chunk> chunks = chunksOf(*png);
        QVERIFY(!chunks.isEmpty());
        QCOMPARE(chunks.first().type, QByteArray("IHDR"));
        // In IHDR the width and height take 4 bytes each and the bit depth one, which puts the
        // colour type at index 9.
        QCOMPARE(int(quint8(chunks.first().data.at(9))), colourType);

        QImage decoded;
        QVERIFY(decoded.loadFromData(*png, "PNG"));
        QCOMPARE(decoded.size(), image.size());
        // The decoder may choose another format than the source had, so both are brought to one
        // format before comparing.
        QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32),
                 image.convertToFormat(QImage::Format_ARGB32));
    }

    void theFileHoldsOnlyTheImage()
    {
        QImage image = pattern(50, 40, QImage::Format_RGB32, false);
        // Each of these three settings could leave a trace, as a text or resolution chunk or as a
        // changed size.
        image.setDevicePixelRatio(2);
        image.setText(QStringLiteral("Comment"), QStringLiteral("not to be written"));
        image.setDotsPerMeterX(5000);
        const std::optional<QByteArray> png = PngWriter::encode(image);
        QVERIFY(png);
        QVERIFY(png->startsWith("\x89PNG\r\n\x1a\n"));
        QByteArrayList types;
        for (const Chunk &chunk : chunksOf(*png))
            types << chunk.type;
        // The number of IDAT chunks is left open; apart from them the list must be exact.
        types.removeAll("IDAT");
        QCOMPARE(types, (QByteArrayList{"IHDR", "IEND"}));
        QImage decoded;
        QVERIFY(decoded.loadFromData(*png, "PNG"));
        // The size counts pixels, so the ratio of 2 must not turn it into 25 by 20.
        QCOMPARE(decoded.size(), QSize(50, 40));
    }

    void aNullImageGivesNoFile() { QVERIFY(!PngWriter::encode(QImage())); }

    // Large images are deflated in bands of rows on several threads; the bands join into
    // one zlib stream that inflates, with its check value, to exactly the filtered rows.
    void bandsMakeOneStreamOfTheExactPixels_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<PngWriter::Filter>("filter");
        QTest::addColumn<int>("colourType");
        using Filter = PngWriter::Filter;
        QTest::addRow("1080p screen") << windowLike(1920, 1080) << Filter::none << 2;
        QTest::addRow("rows that split unevenly") << windowLike(1999, 1013) << Filter::none << 2;
        QTest::addRow("tall and narrow") << windowLike(397, 4001) << Filter::none << 2;
        QTest::addRow("wide and short") << windowLike(5003, 211) << Filter::none << 2;
        // A row takes 600 * 3 + 1 = 1801 bytes, and 580 rows make 1044580, just short of the
        // 1048576 in 1 MiB.
        QTest::addRow("below the size for bands") << windowLike(600, 580) << Filter::none << 2;
        QTest::addRow("one pixel") << windowLike(1, 1) << Filter::none << 2;
        QTest::addRow("one pixel, filtered") << windowLike(1, 1) << Filter::paeth << 2;
        QTest::addRow("two pixels in a column") << windowLike(1, 2) << Filter::up << 2;
        // Bands start at 1 MiB of filtered rows: 334 rows of 1047 RGB pixels are just over
        // it, 333 just under.
        QTest::addRow("one row under the size for bands")
            << windowLike(1047, 333) << Filter::none << 2;
        QTest::addRow("one row over the size for bands")
            << windowLike(1047, 334) << Filter::none << 2;
        QTest::addRow("one row over the size for bands, filtered")
            << windowLike(1047, 334) << Filter::paeth << 2;
        // More than enough bytes for four bands, but too few rows: a band a row.
        QTest::addRow("three long rows") << pattern(174763, 3, QImage::Format_RGB32, false)
                                         << Filter::sub << 2;
        // A row takes 131073 * 4 + 1 = 524293 bytes, so two rows come to 1048586, ten more than 1
        // MiB. With three bytes a pixel they would stay below it.
        QTest::addRow("two long translucent rows")
            << pattern(131073, 2, QImage::Format_ARGB32, true) << Filter::none << 6;
        QImage translucent = windowLike(1920, 1080).convertToFormat(QImage::Format_ARGB32);
        // One pixel in the last band, which the other bands never see.
        translucent.setPixel(1919, 1079, qRgba(10, 20, 30, 40));
        QTest::addRow("one translucent pixel at the end") << translucent << Filter::none << 6;
        // Found at once by a later band, while the bands before it are stopped half-way.
        QImage translucentMiddle = windowLike(1920, 1080).convertToFormat(QImage::Format_ARGB32);
        translucentMiddle.setPixel(5, 540, qRgba(10, 20, 30, 40));
        QTest::addRow("one translucent pixel where a later band starts")
            << translucentMiddle << Filter::none << 6;
        // The format has alpha but every pixel is opaque, so the rows below expect colour type 2.
        const QImage uneven = windowLike(1999, 1013).convertToFormat(QImage::Format_ARGB32);
        // The filters that read the row above read it across a band's first row.
        QTest::addRow("sub") << uneven << Filter::sub << 2;
        QTest::addRow("up") << uneven << Filter::up << 2;
        QTest::addRow("average") << uneven << Filter::average << 2;
        QTest::addRow("paeth") << uneven << Filter::paeth << 2;
        QTest::addRow("adaptive") << uneven << Filter::adaptive << 2;
    }

    void bandsMakeOneStreamOfTheExactPixels()
    {
        QFETCH(QImage, image);
        QFETCH(PngWriter::Filter, filter);
        QFETCH(int, colourType);
        const std::optional<QByteArray> png = PngWriter::encode(image, filter, 1);
        QVERIFY(png);
        const QList<Chunk> chunks = chunksOf(*png);
        QCOMPARE(int(quint8(chunks.first().data.at(9))), colourType);

        const QByteArray stream = zlibStreamOf(chunks);
        // Each row starts with one byte naming its filter, hence the 1: 1920 RGB pixels make 5761
        // bytes.
        const qsizetype rowBytes = qsizetype(image.width()) * (colourType == 6 ? 4 : 3) + 1;
        // The buffer has exactly the expected size. A longer stream fails for lack of room, and a
        // shorter one shows in written.
        QByteArray rows(rowBytes * image.height(), Qt::Uninitialized);
        libdeflate_decompressor *inflater = libdeflate_alloc_decompressor();
        size_t read = 0;
        size_t written = 0;
        const libdeflate_result result =
            libdeflate_zlib_decompress_ex(inflater, stream.constData(), size_t(stream.size()),
                                          rows.data(), size_t(rows.size()), &read, &written);
        // Freed before the checks, because a failing QCOMPARE leaves the function at once.
        libdeflate_free_decompressor(inflater);
        QCOMPARE(result, LIBDEFLATE_SUCCESS);
        // All the input must be used up, so nothing may follow the end of the zlib stream, such as
        // a second stream from another band.
        QCOMPARE(qsizetype(read), stream.size());
        QCOMPARE(qsizetype(written), rows.size());

        QImage decoded;
        QVERIFY(decoded.loadFromData(*png, "PNG"));
        QCOMPARE(decoded.size(), image.size());
        QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32),
                 image.convertToFormat(QImage::Format_ARGB32));
    }

    void bandsCostUnderTwoPercentOfTheFile_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addRow("1080p") << QSize(1920, 1080);
        QTest::addRow("2160p") << QSize(3840, 2160);
    }

    void bandsCostUnderTwoPercentOfTheFile()
    {
        QFETCH(QSize, size);
        const QImage image = windowLike(size.width(), size.height());
        using Filter = PngWriter::Filter;
        // Both encodings share the image, the filter and the third argument; only the threads
        // differ, so the difference in size is the cost of the bands.
        const std::optional<QByteArray> bands = PngWriter::encode(image, Filter::none, 1);
        const std::optional<QByteArray> whole =
            PngWriter::encode(image, Filter::none, 1, PngWriter::Threads::one);
        QVERIFY(bands && whole);
        // With 1000000 bytes in one pass, the bands may take up to 1020000.
        QVERIFY2(bands->size() <= whole->size() * 102 / 100,
                 qPrintable(QStringLiteral("%1 bytes in bands, %2 in one pass")
                                .arg(bands->size())
                                .arg(whole->size())));
        // The bands do split it: one pass gives other bytes.
        QVERIFY(*bands != *whole);
    }
};

// No QGuiApplication is created here. Painting shapes on a QImage works without one, but drawing
// text would not, so the helpers must stay free of fonts.
QTEST_GUILESS_MAIN(tst_PngWriter)
#include "tst_PngWriter.moc"
