// The library window over 10,000 records whose files are real 1920×1080 PNGs: its first
// show to the first frame with cards, a two-word search typed key by key (each key to the
// redrawn grid), and the grid scrolled through every record at 3,000 points a second, one
// frame each 1/60 s, with no thumbnail cached yet. Each frame is rendered at once and read
// back (the software scene graph, offscreen: the one the program itself picks on a machine
// without a GPU, such as these), so the figures are the GUI thread's own work.
#include "../tests/QuickItems.h"
#include "ScreenshotLikeImage.h"
#include "SeededLibrary.h"
#include "app/AppCoordinator.h"
#include "app/QmlShell.h"
#include "model/StorageManager.h"
#include "platform/PlatformServices.h"
#include "platform/png/PngWriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int recordCount = 10000;
constexpr int distinctFiles = 48;
constexpr double scrollSpeed = 3000; // points a second
constexpr qint64 frameNanoseconds = 1000000000 / 60;

void print(const char *name, double value, const char *unit = "ms")
{
    std::printf("%s: %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

QQuickItem *named(QQuickWindow &window, const QString &name)
{
    return findQuickItem(window.contentItem(),
                         [&](QQuickItem *item) { return item->objectName() == name; });
}

bool hasCard(QQuickWindow &window)
{
    return findQuickItem(window.contentItem(), [](QQuickItem *item) {
        return item->isVisible() && item->objectName().startsWith(QLatin1String("card_"));
    });
}

// Real capture files for the records to share: each record still has a thumbnail of its own.
QString writeCaptureFiles()
{
    const QString folder = QDir::home().filePath(QStringLiteral("bench-captures"));
    QDir().mkpath(folder);
    const QImage picture = screenshotLikeImage(1920, 1080);
    for (int i = 0; i < distinctFiles; ++i) {
        QImage image = picture;
        QPainter(&image).fillRect(QRect(300 + i * 20, 120, 240, 160),
                                  QColor::fromHsv(i * 29 % 360, 160, 220));
        QFile file(QDir(folder).filePath(QStringLiteral("capture_%1.png").arg(i)));
        if (!file.open(QIODevice::WriteOnly) || !file.write(PngWriter::encode(image).value()))
            qFatal("writing a capture file failed");
    }
    return folder;
}

void type(QQuickWindow &window, QChar character)
{
    const int key = character == QLatin1Char(' ')
                        ? Qt::Key_Space
                        : Qt::Key_A + (character.toLower().unicode() - 'a');
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
    QGuiApplication::sendEvent(&window, &press);
    QGuiApplication::sendEvent(&window, &release);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    const QString folder = writeCaptureFiles();
    const QString store =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
            .filePath(QStringLiteral("Tessarine/Tessarine.store"));
    seedLibrary(store, recordCount, [&](int index, const QString &) {
        return QDir(folder).filePath(QStringLiteral("capture_%1.png").arg(index % distinctFiles));
    });
    AppCoordinator coordinator(PlatformServices::createDefault());
    if (coordinator.storageManager()->count() != recordCount)
        qFatal("the seeded library did not load");

    // From building the window to the first frame that shows cards.
    QElapsedTimer sinceShow;
    sinceShow.start();
    std::unique_ptr<QQuickWindow> window(coordinator.qmlShell()->createWindow(
        QStringLiteral("app/ShellWindow.qml"),
        {{QStringLiteral("coordinator"), QVariant::fromValue(&coordinator)},
         {QStringLiteral("viewUrl"), QmlShell::moduleUrl(QStringLiteral("views/LibraryView.qml"))},
         {QStringLiteral("width"), 1920},
         {QStringLiteral("height"), 1080}}));
    if (!window)
        qFatal("the library window did not build");
    double openMilliseconds = -1;
    QObject::connect(window.get(), &QQuickWindow::afterRendering, window.get(), [&] {
        if (openMilliseconds < 0 && hasCard(*window))
            openMilliseconds = double(sinceShow.nsecsElapsed()) / 1e6;
    });
    window->show();
    while (openMilliseconds < 0 && sinceShow.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    print("library_open_10k_ms", openMilliseconds);

    // A two-word search typed key by key, three times over.
    QQuickItem *search = named(*window, QStringLiteral("searchField"));
    QObject *viewState = nullptr;
    if (QQuickItem *view = findQuickItem(window->contentItem(), [](QQuickItem *item) {
            return item->metaObject()->indexOfProperty("viewState") >= 0;
        }))
        viewState = view->property("viewState").value<QObject *>();
    if (!search || !viewState)
        qFatal("the library view has no search field");
    search->forceActiveFocus();
    std::vector<double> keystrokes;
    const QString query = QStringLiteral("invoice report");
    for (int round = 0; round < 3; ++round) {
        viewState->setProperty("searchQuery", QString());
        window->grabWindow();
        for (QChar character : query) {
            QElapsedTimer key;
            key.start();
            type(*window, character);
            window->grabWindow();
            keystrokes.push_back(double(key.nsecsElapsed()) / 1e6);
        }
    }
    if (viewState->property("searchQuery").toString() != query)
        qFatal("typing did not reach the search field");
    print("library_search_keystroke_10k_ms", percentile(keystrokes, 0.5));
    viewState->setProperty("searchQuery", QString());

    // The whole grid at 3,000 points a second, a frame every 1/60 s.
    QQuickItem *grid = named(*window, QStringLiteral("libraryGrid"));
    if (!grid)
        qFatal("the library view has no grid");
    window->grabWindow();
    const double top = grid->property("contentY").toDouble();
    std::vector<double> frames;
    QElapsedTimer clock;
    clock.start();
    for (qint64 frame = 0; !grid->property("atYEnd").toBool() && clock.elapsed() < 600000;
         ++frame) {
        while (clock.nsecsElapsed() < frame * frameNanoseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QElapsedTimer work;
        work.start();
        grid->setProperty("contentY", top + scrollSpeed * double(clock.nsecsElapsed()) / 1e9);
        window->grabWindow();
        frames.push_back(double(work.nsecsElapsed()) / 1e6);
    }
    print("library_scroll_frame_ms", percentile(frames, 0.5));
    print("library_scroll_frame_p95_ms", percentile(frames, 0.95));
    std::printf("library_scroll_frames: %zu frames over %.1f s\n", frames.size(),
                double(clock.elapsed()) / 1000);
    return 0;
}
