// Another application for the capture tests: shows windows filled with one colour each,
// with the titles and places it is given, and reports them once the window manager has
// framed them.
//
//   capture_helper_windows [--window TITLE #RRGGBB X Y WIDTH HEIGHT]...
//
// A window given with --legacy-window instead titles itself the way older X clients
// (xterm) do: WM_NAME alone, as Latin-1 STRING, and no _NET_WM_NAME.
//
// For each window it prints "window ID X Y WIDTH HEIGHT" (the frame, decorations included,
// in device pixels), then "ready". It quits when its standard input closes.
#include "../TestWindow.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

void titleAsOlderClients(QWindow &window)
{
    xcb_connection_t *c =
        qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const char name[] = "_NET_WM_NAME";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const auto id = xcb_window_t(window.winId());
    if (atom)
        xcb_delete_property(c, id, atom->atom);
    std::free(atom);
    const QByteArray latin1 = window.title().toLatin1();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(latin1.size()), latin1.constData());
    xcb_flush(c);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QList<TestWindow *> windows;
    const QStringList arguments = app.arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const bool legacy = arguments.at(i) == QLatin1String("--legacy-window");
        if ((!legacy && arguments.at(i) != QLatin1String("--window")) || i + 6 >= arguments.size())
            continue;
        auto *window =
            new TestWindow(QColor(arguments.at(i + 2)),
                           QRect(arguments.at(i + 3).toInt(), arguments.at(i + 4).toInt(),
                                 arguments.at(i + 5).toInt(), arguments.at(i + 6).toInt()),
                           arguments.at(i + 1));
        if (legacy) {
            window->create();
            titleAsOlderClients(*window);
        }
        window->show();
        windows << window;
        i += 6;
    }

    // Framed once the window manager has reparented every window and drawn its decorations.
    auto *poll = new QTimer(&app);
    QObject::connect(poll, &QTimer::timeout, &app, [&windows, poll] {
        for (TestWindow *window : std::as_const(windows)) {
            if (!window->isExposed() || window->frameMargins().isNull())
                return;
        }
        poll->stop();
        for (TestWindow *window : std::as_const(windows)) {
            const QRect frame = window->frameGeometry();
            std::printf("window %llu %d %d %d %d\n",
                        static_cast<unsigned long long>(window->winId()), frame.x(), frame.y(),
                        frame.width(), frame.height());
        }
        std::printf("ready\n");
        std::fflush(stdout);
    });
    poll->start(20);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    const int status = app.exec();
    qDeleteAll(windows);
    return status;
}
