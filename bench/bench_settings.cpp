// The settings window's speed on a virtual display (this program runs itself inside one):
//   settings_open_ms        from Ctrl+, pressed through XTest in the library window to the
//                           first frame that shows the General tab, the window's first
//                           opening in a fresh process (median of five processes);
//   settings_tab_switch_ms  from a click through XTest on another tab's button to the first
//                           frame that shows that tab (median of twenty switches).
#include "Median.h"
#include "app/AppCoordinator.h"
#include "app/AppDelegate.h"
#include "app/OwnDisplay.h"
#include "model/RawValue.h"
#include "platform/PlatformServices.h"
#include "views/SettingsTab.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// Started without arguments, the program launches itself six times through the with-display
// script, and the launched copies do the measuring. The first copy times the opening of the
// settings window and then the tab switches; the others stop after the opening. Input sends keys
// and clicks to the X server, and toFirstFrameShowing() times from there to a frame swapped while
// the wanted item is in the window's item tree, which findQuickItem() searches by objectName. The
// parent collects the output lines that start with "open " and passes on the rest.
QQuickItem *findQuickItem(QQuickItem *root, const QString &objectName)
{
    if (!root || root->objectName() == objectName)
        return root;
    const auto children = root->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = findQuickItem(child, objectName))
            return found;
    return nullptr;
}

QPoint windowCentre(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// Keys and clicks through XTest, as the X server gets them from a keyboard and a mouse.
class Input
{
public:
    Input()
        : m_connection(xcb_connect(nullptr, nullptr)),
          m_symbols(xcb_key_symbols_alloc(m_connection))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~Input()
    {
        xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_connection);
    }

    void pressControlComma()
    {
        // Control goes down before the comma and comes up after it, so the comma arrives as Ctrl+,
        // and no key stays held. Without the flush the requests could wait in xcb's buffer.
        const xcb_keycode_t control = code(XK_Control_L), comma = code(XK_comma);
        fake(XCB_KEY_PRESS, control);
        fake(XCB_KEY_PRESS, comma);
        fake(XCB_KEY_RELEASE, comma);
        fake(XCB_KEY_RELEASE, control);
        xcb_flush(m_connection);
    }

    void moveTo(const QPoint &point)
    {
        xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
                            qint16(point.x()), qint16(point.y()), 0);
        xcb_flush(m_connection);
    }

    void click()
    {
        // Button 1 is the left one and acts wherever the pointer stands, so moveTo() has to come
        // first.
        fake(XCB_BUTTON_PRESS, 1);
        fake(XCB_BUTTON_RELEASE, 1);
        xcb_flush(m_connection);
    }

private:
    xcb_keycode_t code(xcb_keysym_t symbol)
    {
        // The list is allocated with malloc and belongs to the caller, hence free. Its first
        // keycode is taken; 0 stands for a symbol that no key has.
        std::unique_ptr<xcb_keycode_t, decltype(&std::free)> codes(
            xcb_key_symbols_get_keycode(m_symbols, symbol), &std::free);
        return codes ? codes.get()[0] : 0;
    }
    void fake(uint8_t type, uint8_t detail)
    {
        xcb_test_fake_input(m_connection, type, detail, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }

    // Declared before m_symbols because members are initialised in this order and the symbol table
    // needs the connection.
    xcb_connection_t *m_connection;
    xcb_key_symbols_t *m_symbols;
    xcb_window_t m_root = 0;
};

// Each tab's view is named after its case: "generalSettingsTab", "aiOCRSettingsTab", …
QString tabItemName(SettingsTab tab)
{
    return caseName(tab) + QStringLiteral("SettingsTab");
}

// Milliseconds from `start` (which sends the input) to the first frame of window that
// shows the item named `name`; -1 when none comes.
double toFirstFrameShowing(const std::function<QQuickWindow *()> &window, const QString &name,
                           const std::function<void()> &start)
{
    QElapsedTimer timer;
    double result = -1;
    QMetaObject::Connection swapped;
    QQuickWindow *connected = nullptr;
    const auto connect = [&](QQuickWindow *target) {
        connected = target;
        // target is captured by value because this parameter is gone when the handler runs. The
        // direct connection reads the clock during the swap itself, not when a queued call gets
        // its turn.
        swapped = QObject::connect(
            target, &QQuickWindow::frameSwapped, target,
            [&, target] {
                if (result < 0 && findQuickItem(target->contentItem(), name))
                    result = double(timer.nsecsElapsed()) / 1e6;
            },
            Qt::DirectConnection);
    };
    // An existing window is connected before the clock starts, so that no frame is missed; one
    // that the input creates is connected during the wait below, once window() returns it.
    if (QQuickWindow *existing = window())
        connect(existing);
    timer.start();
    start();
    waitFor(
        [&] {
            if (!connected && window())
                connect(window());
            return result >= 0;
        },
        10000);
    // The handler refers to local variables, so it must be off before they go. If no window ever
    // came, swapped is empty and this does nothing.
    QObject::disconnect(swapped);
    return result;
}

int measureOnThisDisplay(bool firstOpenOnly)
{
    // Has to be set before the first Qt Quick window is made, and so before the delegate starts.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    AppDelegate delegate(PlatformServices::createDefault());
    delegate.applicationDidFinishLaunching();
    QQuickWindow *library = delegate.libraryWindow();
    // Keys go to the window with the focus, so the shortcut is sent only once the library is
    // active.
    if (!library || !waitFor([&] { return library->isExposed() && library->isActive(); }, 10000))
        return 1;
    waitFor([] { return false; }, 300); // the first frames of the library settle

    Input input;
    const double open =
        toFirstFrameShowing([&] { return delegate.settingsWindow(); },
                            tabItemName(SettingsTab::general), [&] { input.pressControlComma(); });
    // The parent parses this line, so the "open " prefix must stay the same in both places.
    std::printf("open %.3f\n", open);
    std::fflush(stdout);
    if (firstOpenOnly)
        return open < 0 ? 1 : 0;

    QQuickWindow *settings = delegate.settingsWindow();
    if (!settings || !waitFor([&] { return settings->isActive(); }, 5000))
        return 1;
    QList<double> switches;
    // General is showing at the start, so ending the round with it makes each click change the
    // tab. A click on the tab already shown would find its item in the next frame and time no
    // switch.
    const SettingsTab order[] = {SettingsTab::aiOCR, SettingsTab::shortcuts,
                                 SettingsTab::autoCleanup, SettingsTab::general};
    for (int i = 0; i < 20; ++i) {
        const SettingsTab tab = order[i % 4];
        QQuickItem *button =
            findQuickItem(settings->contentItem(), QStringLiteral("tabButton_%1").arg(int(tab)));
        if (!button)
            return 1;
        input.moveTo(settings->mapToGlobal(windowCentre(button)));
        // Lets the frames caused by the pointer reaching the button pass before the clock starts.
        waitFor([] { return false; }, 50);
        switches << toFirstFrameShowing([&] { return settings; }, tabItemName(tab),
                                        [&] { input.click(); });
        waitFor([] { return false; }, 50);
    }
    std::printf("settings_tab_switch_ms: %.3f ms\n", median(switches));
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], "--on-this-display") == 0) {
        QApplication app(argc, argv);
        return measureOnThisDisplay(false);
    }
    if (argc == 2 && qstrcmp(argv[1], "--first-open") == 0) {
        QApplication app(argc, argv);
        return measureOnThisDisplay(true);
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WITH_DISPLAY_SIZE"), QStringLiteral("1920x1080"));
    // The input is sent through the X server, so the copies must run as X clients.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    QList<double> opens;
    // A window opens for the first time once per process, so each sample needs a new one.
    for (int run = 0; run < 6; ++run) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(TESSARINE_SOURCE_DIR "/scripts/with-display"),
                      {QString::fromLocal8Bit(argv[0]), run == 0
                                                            ? QStringLiteral("--on-this-display")
                                                            : QStringLiteral("--first-open")});
        if (!process.waitForFinished(120000) || process.exitCode() != 0)
            return 1;
        // The newline that ends the output leaves an empty last piece, which the isEmpty() test
        // drops. "open 182.500" loses its first 5 characters and is read as 182.5.
        for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
            if (line.startsWith("open "))
                opens << line.mid(5).toDouble();
            else if (!line.isEmpty())
                std::printf("%s\n", line.constData());
        }
    }
    std::printf("settings_open_ms: %.3f ms\n", median(opens));
    return 0;
}
