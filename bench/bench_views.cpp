// What the views' models cost over a library of 10,000 records (about 2,000 characters of
// recognised text each): a pin reaching the list model as the change of its row, the
// whole pin with its save, a search that grows by a word, the first search after loading,
// and one thumbnail through the asynchronous image provider.
#include "RealLibrary.h"
#include "ScreenshotLikeImage.h"
#include "SeededLibrary.h"
#include "model/ScreenshotItem.h"
#include "views/ScreenshotListModel.h"
#include "views/ThumbnailImageProvider.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickImageResponse>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

void print(const char *name, double value)
{
    std::printf("%s: %.3f ms\n", name, value);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    RealLibrary library;
    seedLibrary(QDir(library.paths.applicationSupportFolder())
                    .filePath(QStringLiteral("Tessarine/Tessarine.store")),
                10000);
    library.start();
    StorageManager &storage = *library.manager;

    ScreenshotListModel model;
    model.setStorageManager(&storage);

    // From the record's change to the model telling views about its row.
    ScreenshotItem *item = storage.screenshots().at(5000);
    QElapsedTimer sincePin;
    double reported = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&] { reported = double(sincePin.nsecsElapsed()) / 1e6; });
    std::vector<double> pins;
    for (int i = 0; i < 21; ++i) {
        sincePin.start();
        item->setIsPinned(!item->isPinned());
        pins.push_back(reported);
    }
    std::sort(pins.begin(), pins.end());
    print("list_pin_10k_ms", pins[pins.size() / 2]);
    print("list_pin_save_10k_ms", medianMilliseconds(9, [&] { storage.togglePin(item); }));

    const double first = milliseconds([&] { model.setQuery(QStringLiteral("report")); });
    std::vector<double> keystrokes;
    for (int i = 0; i < 20; ++i) {
        keystrokes.push_back(
            milliseconds([&] { model.setQuery(QStringLiteral("report invoice")); }));
        model.setQuery(QStringLiteral("report"));
    }
    std::sort(keystrokes.begin(), keystrokes.end());
    print("list_filter_keystroke_10k_ms", keystrokes[keystrokes.size() / 2]);
    print("list_filter_first_10k_ms", first);
    std::printf("list_filter_rows_10k: %d records\n", model.rowCount());

    // Fresh captures, so no thumbnail is in the cache yet.
    CaptureResult capture;
    capture.image = screenshotLikeImage(1920, 1080);
    capture.sourceAppName = QStringLiteral("Firefox");
    ThumbnailImageProvider provider(&storage);
    std::vector<double> thumbnails;
    for (int i = 0; i < 7; ++i) {
        const Expected<ScreenshotItem *> saved = storage.saveScreenshot(capture);
        if (!saved)
            qFatal("saving the capture failed");
        const QString id = (*saved)->idText() + QStringLiteral("/220");
        thumbnails.push_back(milliseconds([&] {
            std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(id, {}));
            QEventLoop loop;
            QObject::connect(response.get(), &QQuickImageResponse::finished, &loop,
                             &QEventLoop::quit);
            loop.exec();
        }));
    }
    std::sort(thumbnails.begin(), thumbnails.end());
    print("thumbnail_provider_220_ms", thumbnails[thumbnails.size() / 2]);
    return 0;
}
