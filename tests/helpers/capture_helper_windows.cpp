// Another application for the capture tests: shows windows filled with one colour each,
// with the titles and places it is given, and reports them once the window manager has
// framed them.
//
//   capture_helper_windows [--window TITLE #RRGGBB X Y WIDTH HEIGHT]...
//
// For each window it prints "window ID X Y WIDTH HEIGHT" (the frame, decorations included,
// in device pixels), then "ready". It quits when its standard input closes.
#include "../TestWindow.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QList<TestWindow *> windows;
    const QStringList arguments = app.arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) != QLatin1String("--window") || i + 6 >= arguments.size())
            continue;
        auto *window =
            new TestWindow(QColor(arguments.at(i + 2)),
                           QRect(arguments.at(i + 3).toInt(), arguments.at(i + 4).toInt(),
                                 arguments.at(i + 5).toInt(), arguments.at(i + 6).toInt()),
                           arguments.at(i + 1));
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
