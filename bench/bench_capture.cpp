// The time a capture takes once nothing is left to wait for: captureFullScreen() from the
// call to its result without its pause, on a 1920×1080 and a 3840×2160 screen, and an
// 800×600 area from the end of the selection to its result. Each screen size is a virtual
// display of its own, which this program starts by running itself inside it.
#include "Median.h"
#include "platform/captureaccess/X11ScreenCaptureAccess.h"
#include "platform/screencapture/X11ScreenCapture.h"
#include "platform/screens/X11Screens.h"
#include "platform/workspace/LinuxWorkspace.h"
#include "services/AreaSelectionSession.h"
#include "services/CaptureManager.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int runs = 25;

// Runs one capture to its end and answers how long it took from start() on, in ms.
template <typename Start> double timed(CaptureManager &manager, Start start)
{
    QEventLoop loop;
    bool succeeded = false;
    QElapsedTimer clock;
    double elapsed = 0;
    start(manager, clock, [&](const CaptureOutcome &outcome) {
        elapsed = double(clock.nsecsElapsed()) / 1e6;
        succeeded = outcome.isSuccess() && !outcome.result()->image.isNull();
        if (!succeeded)
            std::fprintf(stderr, "capture failed: %s\n", qPrintable(outcome.errorDescription()));
        loop.quit();
    });
    loop.exec();
    return succeeded ? elapsed : -1;
}

int measureOnThisDisplay(const QString &label)
{
    X11ScreenCapture capture;
    X11Screens screens;
    LinuxWorkspace workspace;
    X11ScreenCaptureAccess access;
    CaptureManager manager(capture, screens, workspace, access);
    manager.setPauses({std::chrono::milliseconds(0), std::chrono::milliseconds(0)});

    const auto fullScreen = [](CaptureManager &m, QElapsedTimer &clock, auto done) {
        clock.start();
        m.captureFullScreen(done);
    };
    QList<double> times;
    for (int i = 0; i < runs + 3; ++i) {
        const double ms = timed(manager, fullScreen);
        if (ms < 0)
            return 1;
        if (i >= 3) // the first captures warm up the server and the caches
            times << ms;
    }
    std::printf("capture_fullscreen_%s_ms: %.1f ms\n", qPrintable(label), median(times));

    if (label == QLatin1String("1080p")) {
        const std::optional<quint32> display = screens.screens().first().displayID;
        const auto area = [display](CaptureManager &m, QElapsedTimer &clock, auto done) {
            m.captureArea(done);
            clock.start();
            m.activeAreaSession()->finish(
                AreaSelectionResult{QRectF(300, 200, 800, 600), display, 1.0});
        };
        times.clear();
        for (int i = 0; i < runs + 3; ++i) {
            const double ms = timed(manager, area);
            if (ms < 0)
                return 1;
            if (i >= 3)
                times << ms;
        }
        std::printf("capture_area_800x600_ms: %.1f ms\n", median(times));
    }
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--on-this-display") == 0) {
        QGuiApplication app(argc, argv);
        return measureOnThisDisplay(QString::fromLatin1(argv[2]));
    }

    int status = 0;
    const QList<QPair<QString, QString>> sizes = {
        {QStringLiteral("1080p"), QStringLiteral("1920x1080")},
        {QStringLiteral("2160p"), QStringLiteral("3840x2160")}};
    for (const auto &[label, size] : sizes) {
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WITH_DISPLAY_SIZE"), size);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QStringLiteral(TESSARINE_SOURCE_DIR "/scripts/with-display"),
                  {QString::fromLocal8Bit(argv[0]), QStringLiteral("--on-this-display"), label});
        if (!run.waitForFinished(120000) || run.exitCode() != 0)
            status = 1;
    }
    return status;
}
