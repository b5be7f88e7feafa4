// The capture library at 1,000, 10,000 and 100,000 records (about 2,000 characters of
// recognised text and one to three tags each, spread over 90 days): building the storage
// manager on an existing store with its first fetch, a change with its save and refetch,
// the queries the views run on every redraw, the excerpts of the panel's rows (their
// texts read from the store), the resident memory of the process holding the records,
// and saving a 2560×1440 capture into the 10,000-record library. Each size runs in a
// child process of its own, so the memory figures don't mix.
#include "RealLibrary.h"
#include "ScreenshotLikeImage.h"
#include "SeededLibrary.h"
#include "model/LibraryFilter.h"
#include "model/ScreenshotItem.h"
#include "platform/png/PngWriter.h"
#include "platform/store/ModelContainer.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void print(const char *name, const QString &size, double value, const char *unit)
{
    std::printf("%s_%s_%s: %.1f %s\n", name, qPrintable(size), unit, value, unit);
    std::fflush(stdout);
}

// One library size, in this process.
int measure(int count, const QString &sizeName)
{
    RealLibrary library;
    seedLibrary(QDir(library.paths.applicationSupportFolder())
                    .filePath(QStringLiteral("Tessarine/Tessarine.store")),
                count);
    print("store_first_load", sizeName, milliseconds([&] { library.start(); }), "ms");
    StorageManager *manager = library.manager.get();
    if (manager->screenshots().size() != count)
        qFatal("expected %d records, found %lld", count, qlonglong(manager->screenshots().size()));

    ScreenshotItem *changed = manager->screenshots().at(count / 2);
    print("store_refetch", sizeName, medianMilliseconds(7, [&] { manager->togglePin(changed); }),
          "ms");

    const LibraryFilter all = LibraryFilter::all();
    qsizetype hits = 0;
    const double firstFilter = milliseconds(
        [&] { hits = manager->filteredScreenshots(all, u"report invoice"_qs).size(); });
    print("filter_two_words", sizeName,
          medianMilliseconds(7, [&] { manager->filteredScreenshots(all, u"report invoice"_qs); }),
          "ms");
    // The first search after loading folds every record's text once.
    print("filter_two_words_first", sizeName, firstFilter, "ms");
    std::printf("filter_two_words_hits_%s: %lld records\n", qPrintable(sizeName), qlonglong(hits));
    // Records keep their recognised text in the store: the panel's 30 rows read theirs
    // for their excerpts on every redraw.
    const QList<ScreenshotItem *> shown = manager->screenshots().mid(count / 3, 30);
    print("snippets_30_rows", sizeName,
          medianMilliseconds(7,
                             [&] {
                                 for (const ScreenshotItem *item : shown)
                                     item->ocrSnippet(u"invoice"_qs, 90);
                             }),
          "ms");
    print("group_sections", sizeName,
          medianMilliseconds(7,
                             [&] { StorageManager::groupedByDateSection(manager->screenshots()); }),
          "ms");
    print("source_app_counts", sizeName, medianMilliseconds(7, [&] { manager->sourceAppCounts(); }),
          "ms");
    print("tag_counts", sizeName, medianMilliseconds(7, [&] { manager->tagCounts(); }), "ms");
    print("rss", sizeName, residentMegabytes(), "mb");

    if (count == 10000) {
        CaptureResult capture;
        capture.image = screenshotLikeImage(2560, 1440);
        capture.sourceAppName = QStringLiteral("Firefox");
        const double encode = medianMilliseconds(5, [&] { PngWriter::encode(capture.image); });
        const double save = medianMilliseconds(5, [&] {
            if (!manager->saveScreenshot(capture))
                qFatal("saving the capture failed");
        });
        std::printf("save_screenshot_1440p_10k_ms: %.1f ms\n", save);
        std::printf("png_encode_1440p_ms: %.1f ms\n", encode);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments.at(1) == u"--records")
        return measure(arguments.at(2).toInt(),
                       QString::number(arguments.at(2).toInt() / 1000) + u'k');

    // Each size in a fresh process with a data folder of its own.
    int status = 0;
    for (int count : {1000, 10000, 100000}) {
        QTemporaryDir data;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--records"), QString::number(count)});
        child.waitForFinished(-1);
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            status = 1;
    }
    return status;
}
