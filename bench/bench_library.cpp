// The capture library at 1,000, 10,000 and 100,000 records (about 2,000 characters of
// recognised text and one to three tags each, spread over 90 days): building the storage
// manager on an existing store with its first fetch, a change with its save and refetch,
// the queries the views run on every redraw, the resident memory of the process holding
// the records, and saving a 2560×1440 capture into the 10,000-record library. Each size
// runs in a child process of its own, so the memory figures don't mix.
#include "RealLibrary.h"
#include "ScreenshotLikeImage.h"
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
#include <random>

namespace {

const char *const words[] = {
    "the",      "and",     "for",      "with",     "this",     "that",     "from",    "your",
    "report",   "meeting", "project",  "budget",   "review",   "account",  "payment", "order",
    "customer", "server",  "error",    "update",   "release",  "version",  "design",  "team",
    "schedule", "notes",   "draft",    "summary",  "total",    "amount",   "date",    "number",
    "status",   "pending", "approved", "shipping", "address",  "settings", "window",  "file",
    "folder",   "search",  "results",  "page",     "table",    "column",   "value",   "quarter",
    "revenue",  "growth",  "margin",   "forecast", "1,250.00", "2026",     "Q3",      "EUR",
    "Größe",    "Straße",  "café",     "résumé",   "Zürich",   "Köln",     "#4471",   "v2.3.1"};

const char *const appNames[] = {"Firefox",          "Terminal",           "Files",    "Thunderbird",
                                "LibreOffice Calc", "Visual Studio Code", "Slack",    "GIMP",
                                "Evince",           "Settings",           "Inkscape", "Calendar"};

const char *const tagNames[] = {"Work",   "Home",     "Receipts", "Travel", "Code",
                                "Design", "Meetings", "Invoices", "Ideas",  "Reading",
                                "Bugs",   "Release",  "Finance",  "Family", "Research"};

QString generatedText(std::mt19937 &random)
{
    std::uniform_int_distribution<int> word(0, int(std::size(words)) - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    QString text;
    text.reserve(2100);
    int line = 0;
    while (text.size() < 2000) {
        // "invoice" turns up in about one text in five.
        const QString piece = QString::fromUtf8(
            percent(random) == 0 && percent(random) < 40 ? "invoice" : words[word(random)]);
        text += piece;
        line += int(piece.size()) + 1;
        text += line > 60 ? QLatin1Char('\n') : QLatin1Char(' ');
        if (line > 60)
            line = 0;
    }
    return text;
}

// Writes count records straight into the store, as months of use would have left them.
void seed(const QString &storePath, int count)
{
    QDir().mkpath(QFileInfo(storePath).path());
    auto container = ModelContainer::open(storePath);
    if (!container)
        qFatal("seed: %s", qPrintable(container.error().description()));
    std::mt19937 random(20251231);
    std::uniform_int_distribution<int> app(0, int(std::size(appNames)) - 1);
    std::uniform_int_distribution<int> tag(0, int(std::size(tagNames)) - 1);
    std::uniform_int_distribution<int> tagCount(1, 3);
    std::uniform_int_distribution<qint64> age(0, qint64(90) * 86400 * 1000);
    const QDateTime now = QDateTime::currentDateTime();
    ScreenshotItem item;
    (*container)->beginTransaction();
    for (int i = 0; i < count; ++i) {
        const QDateTime created = now.addMSecs(-age(random));
        const QString name = QString::fromUtf8(appNames[app(random)]);
        const QString fileName =
            QStringLiteral("Tessarine_%1_%2.png")
                .arg(created.toString(u"yyyy-MM-dd_HH-mm-ss"), QString(name).replace(u' ', u'-'));
        QStringList tags{name};
        for (int t = tagCount(random) - 1; t > 0; --t)
            tags << QString::fromUtf8(tagNames[tag(random)]);
        item.setId(QUuid::createUuid());
        item.setFilePath(QStringLiteral("/home/user/Pictures/Tessarine/") + fileName);
        item.setFileName(fileName);
        item.setCreationDate(created);
        item.setSourceAppName(name);
        item.setSourceAppBundleID(QStringLiteral("org.example.") + name.toLower());
        item.setOcrText(generatedText(random));
        item.setOcrEngineUsed(QStringLiteral("Tesseract"));
        item.setTags(tags);
        item.setIsPinned(i % 50 == 0);
        item.setFileSize(200000 + i % 300000);
        item.setPixelWidth(1920);
        item.setPixelHeight(1080);
        item.setCaptureTypeRaw(QStringLiteral("area"));
        item.setOcrCompleted(true);
        if (auto failure = (*container)->insert(item))
            qFatal("seed: %s", qPrintable(failure->description()));
    }
    if (auto failure = (*container)->commitTransaction())
        qFatal("seed: %s", qPrintable(failure->description()));
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

void print(const char *name, const QString &size, double value, const char *unit)
{
    std::printf("%s_%s_%s: %.1f %s\n", name, qPrintable(size), unit, value, unit);
    std::fflush(stdout);
}

// One library size, in this process.
int measure(int count, const QString &sizeName)
{
    RealLibrary library;
    seed(QDir(library.paths.applicationSupportFolder())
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
