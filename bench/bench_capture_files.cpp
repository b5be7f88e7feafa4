// Capture files: encoding a 1920×1080 screenshot-like image (a rendered window with text)
// with our PNG writer and with Qt's, side by side in time and size, the same for a
// 3840×2160 one with ours alone, and a 480-pixel
// thumbnail of a 2560×1440 capture, decoded (cold) and from the cache (warm).
#include "RealLibrary.h"
#include "ScreenshotLikeImage.h"
#include "platform/png/PngWriter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>
#include <vector>

namespace {

QByteArray qtPng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(image);
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);

    const QImage screen = screenshotLikeImage(1920, 1080);
    std::optional<QByteArray> ours;
    QByteArray theirs;
    const double oursMs = medianMilliseconds(9, [&] { ours = PngWriter::encode(screen); });
    const double theirsMs = medianMilliseconds(5, [&] { theirs = qtPng(screen); });
    std::printf("png_encode_1080p_ms: %.1f ms\n", oursMs);
    std::printf("png_encode_1080p_qt_ms: %.1f ms\n", theirsMs);
    std::printf("png_size_1080p_bytes: %lld bytes\n", qlonglong(ours->size()));
    std::printf("png_size_1080p_qt_bytes: %lld bytes\n", qlonglong(theirs.size()));
    std::printf("png_size_ratio_vs_qt: %.2f x\n", double(ours->size()) / double(theirs.size()));

    const QImage large = screenshotLikeImage(3840, 2160);
    const double largeMs = medianMilliseconds(9, [&] { ours = PngWriter::encode(large); });
    std::printf("png_encode_2160p_ms: %.1f ms\n", largeMs);
    std::printf("png_size_2160p_bytes: %lld bytes\n", qlonglong(ours->size()));

    RealLibrary library;
    library.start();
    StorageManager &manager = *library.manager;
    CaptureResult capture;
    capture.image = screenshotLikeImage(2560, 1440);
    capture.sourceAppName = QStringLiteral("Firefox");
    std::vector<ScreenshotItem *> items;
    for (int i = 0; i < 5; ++i)
        items.push_back(*manager.saveScreenshot(capture));

    size_t next = 0;
    const double cold = medianMilliseconds(5, [&] { manager.thumbnail(items[next++], 480); });
    const double warm = medianMilliseconds(9, [&] { manager.thumbnail(items[0], 480); });
    std::printf("thumbnail_480_cold_ms: %.1f ms\n", cold);
    std::printf("thumbnail_480_warm_ms: %.3f ms\n", warm);
    return 0;
}
