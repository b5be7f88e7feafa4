// Prints what another application finds on the X11 clipboard: the formats offered, the
// SHA-256 of the "image/png" bytes and the size of the image they decode to.
#include <QClipboard>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QMimeData *contents = QGuiApplication::clipboard()->mimeData();
    if (!contents)
        return 1;
    const QByteArray png = contents->data(QStringLiteral("image/png"));
    const QImage image = QImage::fromData(png, "PNG");
    std::printf("formats: %s\n", qPrintable(contents->formats().join(u' ')));
    std::printf("png: %s\n",
                QCryptographicHash::hash(png, QCryptographicHash::Sha256).toHex().constData());
    std::printf("size: %dx%d\n", image.width(), image.height());
    return 0;
}
