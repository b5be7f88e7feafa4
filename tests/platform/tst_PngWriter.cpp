// The capture PNG encoder: every pixel comes back as it went in, at the image's own size,
// and the file holds nothing but the image.
#include "platform/png/PngWriter.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QtEndian>

namespace {

QImage pattern(int width, int height, QImage::Format format, bool translucent)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int alpha = translucent ? (x * 37 + y * 11) % 256 : 255;
            image.setPixel(x, y, qRgba((x * 7) % 256, (y * 13) % 256, (x ^ y) % 256, alpha));
        }
    }
    return image.convertToFormat(format);
}

struct Chunk
{
    QByteArray type;
    QByteArray data;
};

QList<Chunk> chunksOf(const QByteArray &png)
{
    QList<Chunk> chunks;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const auto length = qFromBigEndian<quint32>(png.constData() + at);
        chunks.append({png.mid(at + 4, 4), png.mid(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

} // namespace

class tst_PngWriter : public QObject
{
    Q_OBJECT

private slots:
    void pixelsSurviveTheRoundTrip_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<int>("colourType");
        QTest::addRow("opaque 32-bit screen capture")
            << pattern(97, 61, QImage::Format_RGB32, false) << 2;
        QTest::addRow("ARGB that happens to be opaque")
            << pattern(64, 32, QImage::Format_ARGB32, false) << 2;
        QTest::addRow("translucent ARGB") << pattern(64, 33, QImage::Format_ARGB32, true) << 6;
        QTest::addRow("one pixel") << pattern(1, 1, QImage::Format_RGB32, false) << 2;
        QTest::addRow("one wide row") << pattern(3001, 1, QImage::Format_RGB32, false) << 2;
        QTest::addRow("24-bit RGB") << pattern(31, 17, QImage::Format_RGB888, false) << 2;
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
        QCOMPARE(int(quint8(chunks.first().data.at(9))), colourType);

        QImage decoded;
        QVERIFY(decoded.loadFromData(*png, "PNG"));
        QCOMPARE(decoded.size(), image.size());
        QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32),
                 image.convertToFormat(QImage::Format_ARGB32));
    }

    void theFileHoldsOnlyTheImage()
    {
        QImage image = pattern(50, 40, QImage::Format_RGB32, false);
        image.setDevicePixelRatio(2);
        image.setText(QStringLiteral("Comment"), QStringLiteral("not to be written"));
        image.setDotsPerMeterX(5000);
        const std::optional<QByteArray> png = PngWriter::encode(image);
        QVERIFY(png);
        QVERIFY(png->startsWith("\x89PNG\r\n\x1a\n"));
        QByteArrayList types;
        for (const Chunk &chunk : chunksOf(*png))
            types << chunk.type;
        types.removeAll("IDAT");
        QCOMPARE(types, (QByteArrayList{"IHDR", "IEND"}));
        QImage decoded;
        QVERIFY(decoded.loadFromData(*png, "PNG"));
        QCOMPARE(decoded.size(), QSize(50, 40));
    }

    void aNullImageGivesNoFile() { QVERIFY(!PngWriter::encode(QImage())); }
};

QTEST_GUILESS_MAIN(tst_PngWriter)
#include "tst_PngWriter.moc"
