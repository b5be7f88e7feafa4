// Thumbnail keys, the sizes that give none, and the count limit.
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
};

QTEST_GUILESS_MAIN(tst_ThumbnailCache)
#include "tst_ThumbnailCache.moc"
