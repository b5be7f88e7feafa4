// Thumbnail keys, the sizes that give none, and the count and byte limits.
#include "model/ThumbnailCache.h"

#include <QTest>

#include <cmath>
#include <limits>

class tst_ThumbnailCache : public QObject
{
    Q_OBJECT

private slots:
    void keysUseTheUpperCaseIdAndTheWholeSize()
    {
        const QUuid id = QUuid::fromString(u"6f1c2d3e-4a5b-4c6d-8e9f-0a1b2c3d4e5f");
        QCOMPARE(ThumbnailCache::key(id, *ThumbnailCache::pixelSize(480.7)),
                 QStringLiteral("6F1C2D3E-4A5B-4C6D-8E9F-0A1B2C3D4E5F_480"));
    }

    void pixelSize_data()
    {
        QTest::addColumn<double>("requested");
        QTest::addColumn<qint64>("expected");
        const qint64 none = -1;
        QTest::addRow("a card") << 480.0 << qint64(480);
        QTest::addRow("a fraction is dropped") << 220.9 << qint64(220);
        QTest::addRow("zero") << 0.0 << none;
        QTest::addRow("negative") << -480.0 << none;
        QTest::addRow("not a number") << std::nan("") << none;
        QTest::addRow("infinite") << std::numeric_limits<double>::infinity() << none;
        QTest::addRow("beyond 64 bits") << 1e19 << none;
    }

    void pixelSize()
    {
        QFETCH(double, requested);
        QFETCH(qint64, expected);
        QCOMPARE(ThumbnailCache::pixelSize(requested).value_or(-1), expected);
    }

    void theCacheHoldsAtMost250Thumbnails()
    {
        ThumbnailCache cache;
        QImage image(4, 4, QImage::Format_RGB32);
        for (int i = 0; i < 300; ++i)
            cache.insert(QString::number(i), image);
        QCOMPARE(cache.count(), 250);
        QVERIFY(cache.find(QStringLiteral("299")));
        QVERIFY(!cache.find(QStringLiteral("0")));
        cache.remove(QStringLiteral("299"));
        QVERIFY(!cache.find(QStringLiteral("299")));
    }

    // A burst of captures shown in the library fills the cache with large cards; the pixels
    // it keeps stay within the budget, and what was used last stays.
    void largeThumbnailsAreBoundByBytesAndTheLeastRecentlyUsedGoFirst()
    {
        ThumbnailCache cache;
        const QImage card(480, 270, QImage::Format_ARGB32);
        const qsizetype fitting = ThumbnailCache::byteLimit / card.sizeInBytes();
        QVERIFY(fitting < ThumbnailCache::countLimit);
        for (int i = 0; i < fitting; ++i)
            cache.insert(QString::number(i), card);
        QCOMPARE(cache.count(), fitting);
        QVERIFY(cache.find(QStringLiteral("0"))); // used again: now the most recent
        cache.insert(QStringLiteral("new"), card);
        QCOMPARE(cache.count(), fitting);
        QVERIFY(cache.byteCount() <= ThumbnailCache::byteLimit);
        QVERIFY(cache.find(QStringLiteral("0")));
        QVERIFY(!cache.find(QStringLiteral("1")));
        QVERIFY(cache.find(QStringLiteral("new")));

        // Inserting a key again replaces its image and counts its bytes once.
        cache.insert(QStringLiteral("new"), QImage(4, 4, QImage::Format_ARGB32));
        QCOMPARE(cache.byteCount(), (fitting - 1) * card.sizeInBytes() + 64);

        // An image beyond the whole budget is not kept and pushes nothing out.
        cache.insert(QStringLiteral("huge"), QImage(4000, 3000, QImage::Format_ARGB32));
        QVERIFY(!cache.find(QStringLiteral("huge")));
        QCOMPARE(cache.count(), fitting);
    }
};

QTEST_GUILESS_MAIN(tst_ThumbnailCache)
#include "tst_ThumbnailCache.moc"
