// image://thumbnail/<id>/<size>: decoded on the library's workers, kept in its cache under
// the size of the URL, an empty image for what can't be shown, and cancellable.
#include "model/StorageManagerFixture.h"
#include "views/ThumbnailImageProvider.h"

#include <QQuickTextureFactory>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// textureFactory() returns a new object that the caller must delete, hence the unique_ptr. A
// response without a factory counts as an empty image, so callers test isNull() and needn't handle
// a null pointer.
QImage imageOf(QQuickImageResponse *response)
{
    std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
    return texture ? texture->image() : QImage();
}

} // namespace

class tst_ThumbnailImageProvider : public QObject
{
    Q_OBJECT

private slots:
    void servesTheThumbnailOfTheSizeInTheUrl_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("longerSide");
        QTest::addRow("row") << "220" << 220;
        QTest::addRow("card") << "480" << 480;
        QTest::addRow("a fraction counts as its whole part") << "220.9" << 220;
    }

    void servesTheThumbnailOfTheSizeInTheUrl()
    {
        QFETCH(QString, size);
        QFETCH(int, longerSide);
        StorageManagerFixture fixture;
        StorageManager &storage = fixture.start();
        // The capture is twice as wide as high, so a longer side of 220 must give 220 by 110. Its
        // single colour lets one pixel stand for the content.
        ScreenshotItem *item = *storage.saveScreenshot(
            StorageManagerFixture::capture("Editor", Qt::red, QSize(1200, 600)));
        ThumbnailImageProvider provider(&storage);

        // The id passed here is the part of the URL after the provider's name, and the returned
        // response belongs to the caller.
        std::unique_ptr<QQuickImageResponse> response(
            provider.requestImageResponse(item->idText() + '/' + size, QSize()));
        // The spy is attached after the request returns, so the test depends on finished() not
        // being emitted from within requestImageResponse().
        QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
        QVERIFY(finished.wait(5000));
        const QImage thumbnail = imageOf(response.get());
        QCOMPARE(thumbnail.size(), QSize(longerSide, longerSide / 2));
        QCOMPARE(QColor(thumbnail.pixel(10, 10)), QColor(Qt::red));

        // Kept in the library's cache: the same thumbnail now comes without the file.
        QFile::remove(item->filePath());
        // In the fraction row this asks for 220.9 and must still get 220 by 110, so the library
        // and the provider have to cut the size down alike.
        QCOMPARE(storage.thumbnail(item, size.toDouble()).size(), thumbnail.size());
    }

    void givesAnEmptyImageForWhatCantBeShown_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addRow("a capture whose file is gone") << "missing file";
        QTest::addRow("an id that is no capture") << "unknown id";
        QTest::addRow("no size") << "no size";
        QTest::addRow("a request cancelled before it was decoded") << "cancelled";
    }

    void givesAnEmptyImageForWhatCantBeShown()
    {
        QFETCH(QString, what);
        StorageManagerFixture fixture;
        StorageManager &storage = fixture.start();
        ScreenshotItem *item = *storage.saveScreenshot(StorageManagerFixture::capture("Editor"));
        ThumbnailImageProvider provider(&storage);
        // Starts as a valid request; each row then spoils one thing about it.
        QString id = item->idText() + QStringLiteral("/220");
        if (what == "missing file")
            QFile::remove(item->filePath());
        else if (what == "unknown id")
            id = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("/220");
        else if (what == "no size")
            id = item->idText();

        std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(id, QSize()));
        QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
        // Cancelled before this thread returns to its event loop.
        if (what == "cancelled")
            response->cancel();
        // finished() is required in each row, the cancelled one included: Qt Quick waits for it
        // before it lets go of a response, so a failure has to end in an empty image and not in
        // silence.
        QVERIFY(finished.wait(5000));
        QVERIFY(imageOf(response.get()).isNull());
        // The cancelled request must not leave an empty thumbnail behind in the library.
        if (what == "cancelled")
            QCOMPARE(storage.thumbnail(item, 220).isNull(), false); // still readable on demand
    }
};

QTEST_MAIN(tst_ThumbnailImageProvider)
#include "tst_ThumbnailImageProvider.moc"
