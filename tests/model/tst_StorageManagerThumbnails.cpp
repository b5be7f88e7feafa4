// Thumbnails come from the cache after the first decode; images and thumbnails of files
// that are gone are none; copying puts the image and its PNG bytes on the clipboard.
#include "model/StorageManagerFixture.h"

#include <limits>

// Checks how the manager reads captures back, as whole images or scaled thumbnails, and how it
// hands an image to the clipboard. Pictures are saved through the manager first, then their files
// are removed or overwritten to show which answers come from disk and which from the cache. The
// clipboard is the fixture's pasteboard, which keeps what was written for comparison.
class tst_StorageManagerThumbnails : public QObject
{
    Q_OBJECT

private slots:
    void aThumbnailIsDecodedOnceAndThenCached()
    {
        StorageManagerFixture fixture;
        StorageManager &manager = fixture.start();
        auto item = manager.saveScreenshot(
            StorageManagerFixture::capture(u"Editor"_qs, Qt::red, QSize(2560, 1440)));
        // The size drops its fraction, 480.7 to 480, and bounds the longer side: 2560 x 1440
        // becomes 480 x 270.
        const QImage first = manager.thumbnail(*item, 480.7);
        QCOMPARE(first.size(), QSize(480, 270));
        // With the file gone only the cache can answer, and it answers by the whole size.
        QVERIFY(QFile::remove((*item)->filePath()));
        QCOMPARE(manager.thumbnail(*item, 480), first);
        // A cached 480 isn't scaled up to serve 900; another size needs a fresh decode, and the
        // file is gone.
        QVERIFY(manager.thumbnail(*item, 900).isNull());
        QVERIFY(manager.image(*item).isNull());
    }

    void sizesThatAreNoSizesGiveNone_data()
    {
        QTest::addColumn<double>("size");
        QTest::addRow("zero") << 0.0;
        QTest::addRow("negative") << -220.0;
        // NaN fails all ordered comparisons, so a test for "size <= 0" alone would let it through.
        QTest::addRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        QTest::addRow("infinite") << std::numeric_limits<double>::infinity();
    }

    void sizesThatAreNoSizesGiveNone()
    {
        QFETCH(double, size);
        StorageManagerFixture fixture;
        StorageManager &manager = fixture.start();
        auto item = manager.saveScreenshot(StorageManagerFixture::capture(u"Editor"_qs));
        QVERIFY(manager.thumbnail(*item, size).isNull());
    }

    void theImageIsTheWholeFile()
    {
        StorageManagerFixture fixture;
        StorageManager &manager = fixture.start();
        const CaptureResult capture =
            StorageManagerFixture::capture(u"Editor"_qs, Qt::darkRed, QSize(300, 200));
        auto item = manager.saveScreenshot(capture);
        QCOMPARE(manager.image(*item).convertToFormat(QImage::Format_RGB32), capture.image);
        QFile damaged((*item)->filePath());
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("not a picture");
        damaged.close();
        QVERIFY(manager.image(*item).isNull());
        // No thumbnail was asked for before the damage, so the cache can't hide the unreadable
        // file.
        QVERIFY(manager.thumbnail(*item, 220).isNull());
    }

    void copyingPutsTheImageAndItsPngOnTheClipboard()
    {
        StorageManagerFixture fixture;
        StorageManager &manager = fixture.start();
        QImage image(120, 80, QImage::Format_ARGB32);
        // Half transparent, so a copy or PNG that lost the alpha channel would differ.
        image.fill(QColor(10, 200, 30, 128));
        manager.copyImageToClipboard(image);
        QCOMPARE(fixture.pasteboard.writeCount, 1);
        QCOMPARE(fixture.pasteboard.image, image);
        QImage decoded;
        QVERIFY(decoded.loadFromData(fixture.pasteboard.pngData, "PNG"));
        QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32), image);
    }
};

QTEST_MAIN(tst_StorageManagerThumbnails)
#include "tst_StorageManagerThumbnails.moc"
