// Thumbnails and full images from capture files: scaled to fit, turned upright, none for
// a file that is not an image.
#include "model/CaptureImageReader.h"

#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

// Writes small images into a temporary folder and reads them back through CaptureImageReader,
// comparing only sizes and nullness, never pixels. The size test is driven by a data table: Qt
// Test runs the test once for each row and fetches the row's columns by name. All tests share one
// folder, so each uses its own file name, and the folder goes away with the test object.
class tst_CaptureImageReader : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    QString write(const QString &name, const QImage &image,
                  QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone)
    {
        const QString path = m_folder.filePath(name);
        QImageWriter writer(path);
        writer.setTransformation(turn);
        if (!writer.write(image))
            qWarning() << writer.errorString();
        return path;
    }

private slots:
    void thumbnailsFitTheLongerSide_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<qint64>("maxPixelSize");
        QTest::addColumn<QSize>("expected");
        // The scale comes from the longer side: 480 / 2560 = 0.1875, and 1440 * 0.1875 = 270.
        QTest::addRow("landscape") << QSize(2560, 1440) << qint64(480) << QSize(480, 270);
        QTest::addRow("portrait") << QSize(600, 1200) << qint64(220) << QSize(110, 220);
        QTest::addRow("smaller than asked stays")
            << QSize(200, 100) << qint64(480) << QSize(200, 100);
        // Asking for 0 must still give a usable image, so the result has a floor of 1 by 1.
        QTest::addRow("below one pixel still gives one")
            << QSize(50, 50) << qint64(0) << QSize(1, 1);
    }

    void thumbnailsFitTheLongerSide()
    {
        QFETCH(QSize, source);
        QFETCH(qint64, maxPixelSize);
        QFETCH(QSize, expected);
        QImage image(source, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = write(QStringLiteral("capture.png"), image);
        QCOMPARE(CaptureImageReader::thumbnail(path, maxPixelSize).size(), expected);
        // The full image keeps its source size whatever limit the thumbnail had.
        QCOMPARE(CaptureImageReader::image(path).size(), source);
    }

    void theOrientationTagIsHonoured()
    {
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        // The pixels are 400 by 200 and the quarter turn swaps the sides to 200 by 400. The limit
        // of 100 then applies to the turned height, giving 50 by 100.
        const QString path =
            write(QStringLiteral("turned.jpg"), image, QImageIOHandler::TransformationRotate90);
        QCOMPARE(CaptureImageReader::image(path).size(), QSize(200, 400));
        QCOMPARE(CaptureImageReader::thumbnail(path, 100).size(), QSize(50, 100));
    }

    void aFileThatIsNoImageGivesNone()
    {
        const QString path = m_folder.filePath(QStringLiteral("broken.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x89PNG not really");
        file.close();
        QVERIFY(CaptureImageReader::thumbnail(path, 480).isNull());
        // This file was never created, so a missing file is answered like an unreadable one, with
        // a null image.
        QVERIFY(CaptureImageReader::image(m_folder.filePath(QStringLiteral("none.png"))).isNull());
    }
};

QTEST_GUILESS_MAIN(tst_CaptureImageReader)
#include "tst_CaptureImageReader.moc"
