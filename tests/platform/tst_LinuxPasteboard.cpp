// The clipboard gets the image object and our PNG bytes, and text replaces both.
#include "platform/pasteboard/LinuxPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

class tst_LinuxPasteboard : public QObject
{
    Q_OBJECT

private slots:
    void anImageGoesOnTheClipboardInBothForms()
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        LinuxPasteboard pasteboard;
        pasteboard.setImage(image, QByteArray("png bytes"));
        const QMimeData *contents = QGuiApplication::clipboard()->mimeData();
        QVERIFY(contents);
        QVERIFY(contents->hasImage());
        QCOMPARE(qvariant_cast<QImage>(contents->imageData()), image);
        QCOMPARE(contents->data(QStringLiteral("image/png")), QByteArray("png bytes"));

        pasteboard.setImage(image, QByteArray());
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->formats().contains(u"image/png"_qs) ||
                QGuiApplication::clipboard()->mimeData()->data(u"image/png"_qs) != "png bytes");

        pasteboard.setText(QStringLiteral("recognised text"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("recognised text"));
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasImage());
    }
};

QTEST_MAIN(tst_LinuxPasteboard)
#include "tst_LinuxPasteboard.moc"
