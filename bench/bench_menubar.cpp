// tessarine-bench: display
// The menu-bar panel over a library of 10,000 records, on the scene graph back end the
// program picks for this machine (printed), in a 1920×1080 virtual display (this program
// runs itself inside one):
//   popover_open_first_10k_ms  from the tray icon's activation to the panel's first frame,
//                              the first time (the QML is compiled at build time);
//   popover_open_10k_ms        the same for a later opening (median of ten);
//   popover_keystroke_10k_ms   typing a two-word query one key at a time through XTest:
//                              the median time from a key to the frame with the new list.
#include "Median.h"
#include "SeededLibrary.h"
#include "app/AppCoordinator.h"
#include "app/AppDelegate.h"
#include "app/OwnDisplay.h"
#include "app/PopoverWindow.h"
#include "model/StorageManager.h"
#include "platform/PlatformServices.h"
#include "platform/paths/XdgPaths.h"
#include "views/ScreenshotListModel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int laterOpenings = 10;
const char *const query = "report invoice";

QQuickItem *findItem(QQuickItem *root, const QString &objectName)
{
    if (!root || root->objectName() == objectName)
        return root;
    const auto children = root->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    return nullptr;
}

// When the window shows the first frame synchronised after a change: start() begins the
// clock, changed() (on the GUI thread) says the change is made, and the next frame whose
// scene was synchronised from then on is the one. The render loop may run on its own
// thread; the scene is synchronised while the GUI thread waits.
class FrameClock
{
public:
    explicit FrameClock(QQuickWindow *window)
    {
        QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window,
            [this] {
                if (m_changed.load())
                    m_synchronised.store(true);
            },
            Qt::DirectConnection);
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [this] {
                if (m_synchronised.exchange(false) && m_frameAt.load() < 0)
                    m_frameAt.store(m_clock.nsecsElapsed());
            },
            Qt::DirectConnection);
        m_clock.start();
    }

    void start()
    {
        m_changed.store(false);
        m_synchronised.store(false);
        m_frameAt.store(-1);
        m_startAt = m_clock.nsecsElapsed();
    }

    void changed() { m_changed.store(true); }

    // Milliseconds from start() to the frame, or -1 when none came in time.
    double wait(int timeoutMs)
    {
        if (!waitFor([this] { return m_frameAt.load() >= 0; }, timeoutMs))
            return -1;
        return double(m_frameAt.load() - m_startAt) / 1e6;
    }

private:
    QElapsedTimer m_clock;
    qint64 m_startAt = 0;
    std::atomic_bool m_changed{false};
    std::atomic_bool m_synchronised{false};
    std::atomic<qint64> m_frameAt{-1};
};

// Types through XTest, as a keyboard would.
class Keyboard
{
public:
    Keyboard()
        : m_connection(xcb_connect(nullptr, nullptr)),
          m_symbols(xcb_key_symbols_alloc(m_connection))
    {
    }
    ~Keyboard()
    {
        xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_connection);
    }

    void press(char c)
    {
        const xcb_keysym_t symbol = c == ' ' ? XK_space : xcb_keysym_t(c);
        std::unique_ptr<xcb_keycode_t, decltype(&std::free)> codes(
            xcb_key_symbols_get_keycode(m_symbols, symbol), &std::free);
        if (!codes)
            qFatal("no key for %c", c);
        const xcb_keycode_t key = codes.get()[0];
        xcb_test_fake_input(m_connection, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
        xcb_flush(m_connection);
    }

private:
    xcb_connection_t *m_connection;
    xcb_key_symbols_t *m_symbols;
};

int measureOnThisDisplay()
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const XdgPaths paths;
    SeededLibrary::seedLibrary(QDir(paths.applicationSupportFolder())
                                   .filePath(QStringLiteral("Tessarine/Tessarine.store")),
                               10000);

    AppDelegate delegate(PlatformServices::createDefault());
    delegate.applicationDidFinishLaunching();
    if (!waitFor([&] { return delegate.statusItem() && delegate.statusItem()->isVisible(); },
                 10000))
        qFatal("the tray icon did not appear");
    PopoverWindow *popover = delegate.popover();
    if (!popover)
        qFatal("no popover");
    QQuickWindow *window = popover->window();
    FrameClock frames(window);
    waitFor([] { return false; }, 500); // the library window settles

    const auto open = [&] {
        frames.start();
        delegate.handleStatusItemClick(QSystemTrayIcon::Trigger);
        frames.changed();
        const double ms = frames.wait(10000);
        if (ms < 0)
            qFatal("the panel showed no frame");
        return ms;
    };
    const auto close = [&] {
        popover->close();
        waitFor([] { return false; }, 300);
    };

    const double first = open();
    std::printf("popover_open_first_10k_ms: %.1f ms\n", first);
    const QSGRendererInterface *renderer = window->rendererInterface();
    std::printf("popover_scene_backend: %s\n",
                renderer && renderer->graphicsApi() == QSGRendererInterface::Software ? "software"
                : renderer && renderer->graphicsApi() == QSGRendererInterface::OpenGL ? "opengl"
                                                                                      : "other");
    std::fflush(stdout);
    close();
    QList<double> later;
    for (int i = 0; i < laterOpenings; ++i) {
        later << open();
        close();
    }
    std::printf("popover_open_10k_ms: %.1f ms\n", median(later));
    std::fflush(stdout);

    open();
    QQuickItem *field = findItem(window->contentItem(), QStringLiteral("menuSearchField"));
    if (!field || !waitFor([&] { return field->hasActiveFocus(); }, 5000))
        qFatal("the search field has no focus");
    QQuickItem *view = findItem(window->contentItem(), QStringLiteral("menuScreenshotList"));
    // The list has its new rows once its model has the new query.
    auto *model = qobject_cast<ScreenshotListModel *>(view->property("model").value<QObject *>());
    if (!model)
        qFatal("the list has no model of captures");
    QObject::connect(model, &ScreenshotListModel::queryChanged, model, [&] { frames.changed(); });
    Keyboard keyboard;
    QList<double> keys;
    for (int run = 0; run < 3; ++run) {
        for (const char *c = query; *c; ++c) {
            frames.start();
            keyboard.press(*c);
            const double ms = frames.wait(5000);
            if (ms < 0)
                qFatal("no frame after a key");
            keys << ms;
            waitFor([] { return false; }, 60);
        }
        if (view->property("count").toInt() == 0 || model->query() != QLatin1String(query))
            qFatal("the query found nothing");
        QQuickItem *panel = findItem(window->contentItem(), QStringLiteral("menuScreenshotList"));
        while (panel && panel->metaObject()->indexOfProperty("searchQuery") < 0)
            panel = panel->parentItem();
        if (panel)
            panel->setProperty("searchQuery", QString());
        waitFor([] { return false; }, 200);
    }
    std::printf("popover_keystroke_10k_ms: %.1f ms\n", median(keys));
    std::fflush(stdout);
    close();
    delegate.applicationWillTerminate();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], "--on-this-display") == 0) {
        QApplication app(argc, argv);
        return measureOnThisDisplay();
    }
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WITH_DISPLAY_SIZE"), QStringLiteral("1920x1080"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The back end the program picks by itself, as for a user.
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QStringLiteral(TESSARINE_SOURCE_DIR "/scripts/with-display"),
              {QString::fromLocal8Bit(argv[0]), QStringLiteral("--on-this-display")});
    if (!run.waitForFinished(600000))
        return 1;
    return run.exitCode();
}
