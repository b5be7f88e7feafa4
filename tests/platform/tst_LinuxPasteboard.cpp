// tessarine-test: display
// The clipboard gets the image object and our PNG bytes, and text replaces both; another
// application on the display gets our PNG bytes, not a second encoding of Qt's.
#include "TestSupport.h"
#include "platform/pasteboard/LinuxPasteboard.h"
#include "platform/png/PngWriter.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTest>

// Sets an image, PNG bytes and text through LinuxPasteboard and reads them back from the
// clipboard. The first test reads within this process through QMimeData. The second starts a
// helper as a separate X11 client and judges by what that prints, so it needs this process to keep
// answering while the helper runs.
class tst_LinuxPasteboard : public QObject
{
    Q_OBJECT

private slots:
    void anImageGoesOnTheClipboardInBothForms()
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        LinuxPasteboard pasteboard;
        // These bytes are no valid PNG, so getting them back shows that they were passed on
        // untouched.
        pasteboard.setImage(image, QByteArray("png bytes"));
        const QMimeData *contents = QGuiApplication::clipboard()->mimeData();
        QVERIFY(contents);
        QVERIFY(contents->hasImage());
        QCOMPARE(qvariant_cast<QImage>(contents->imageData()), image);
        QCOMPARE(contents->data(QStringLiteral("image/png")), QByteArray("png bytes"));

        pasteboard.setImage(image, QByteArray());
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());
        // Qt may offer image/png by itself from the image object, so the format may be there; the
        // bytes of the earlier call may not.
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->formats().contains(u"image/png"_qs) ||
                QGuiApplication::clipboard()->mimeData()->data(u"image/png"_qs) != "png bytes");

        pasteboard.setText(QStringLiteral("recognised text"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("recognised text"));
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasImage());
    }

    void anotherApplicationPastesOurPng()
    {
        TESSARINE_REQUIRE_X11();
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(QColor(30, 90, 160));
        const QByteArray png = *PngWriter::encode(image);
        LinuxPasteboard pasteboard;
        pasteboard.setImage(image, png);

        // The reader runs while our event loop serves the selection.
        QProcess reader;
        reader.start(QStringLiteral(TESSARINE_TEST_HELPERS_DIR "/clipboard_reader"));
        // Waiting this way keeps the event loop turning. A blocking wait would leave the helper's
        // requests for the clipboard unanswered until it gave up.
        QTRY_COMPARE_WITH_TIMEOUT(reader.state(), QProcess::NotRunning, 20000);
        const QByteArray output = reader.readAllStandardOutput();
        QCOMPARE(reader.exitCode(), 0);
        QVERIFY2(output.contains("image/png"), output);
        // Comparing hashes shows that the very same bytes arrived, where a second encoding of the
        // same picture could differ.
        QVERIFY2(output.contains("png: " +
                                 QCryptographicHash::hash(png, QCryptographicHash::Sha256).toHex()),
                 output);
        QVERIFY2(output.contains("size: 300x200"), output);
    }
};

QTEST_MAIN(tst_LinuxPasteboard)
#include "tst_LinuxPasteboard.moc"
