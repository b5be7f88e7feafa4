// tessarine-bench: display
// The tessarine program's memory through a burst of captures, on a 1920×1080 virtual
// display (this program runs itself inside one): the full-screen hotkey pressed 200 times,
// 5.4 times a second, over a window of dense text, so that recognition falls far behind.
//   burst_captures_stored      records the burst left (a press while a capture runs is
//                              refused)
//   idle_rss_mb                resident memory after start-up, before the first capture
//   first_capture_rss_mb       after one capture and its recognition, which starts the
//                              recognition engines (kept while captures come)
//   peak_rss_mb                the highest resident memory of the run (VmHWM), reached
//                              during the burst or the recognition after it
//   peak_over_idle_mb          the difference of the two
//   peak_over_first_capture_mb what the burst itself added
//   after_burst_rss_mb         right after the last press
//   drain_s                    from the last press until every record is recognised
//   unrecognised_after_drain   records still without text then
//   settled_rss_mb             5 s later
// The program measured is this build's tessarine, or the one named as the first argument.
#include "OwnDisplay.h"
#include "StoreCounts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>
#include <utility>

namespace {

constexpr int presses = 200;
constexpr int pressIntervalMs = 185; // 5.4 a second

// A field of /proc/PID/status in MiB ("VmRSS", "VmHWM"); -1 when the process is gone.
double statusMiB(qint64 pid, const QByteArray &field)
{
    return procFieldMiB(QStringLiteral("/proc/%1/status").arg(pid), field);
}

int measureOnThisDisplay()
{
    const QStringList arguments = QCoreApplication::arguments();
    const QString programPath =
        arguments.size() > 2 ? arguments.at(2) : QStringLiteral(TESSARINE_BINARY_DIR "/tessarine");

    QProcess textWindow;
    textWindow.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--text-window")});
    if (!textWindow.waitForReadyRead(10000))
        qFatal("the text window did not come up");

    QProcess program;
    startProgramBehindText(program, programPath, textWindow);
    const qint64 pid = program.processId();
    QThread::sleep(3);
    const double idle = statusMiB(pid, "VmRSS");
    StoreCounts store(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                          .filePath(QStringLiteral("Tessarine/Tessarine.store")));

    xdotool({QStringLiteral("key"), QStringLiteral("shift+super+3")});
    waitFor([&store] { return store.read() == std::pair(1, 0); }, 60000, 100);
    QThread::sleep(1);
    const double firstCapture = statusMiB(pid, "VmRSS");

    QElapsedTimer clock;
    clock.start();
    for (int i = 1; i < presses; ++i) {
        xdotool({QStringLiteral("key"), QStringLiteral("shift+super+3")});
        while (clock.elapsed() < qint64(i) * pressIntervalMs)
            QThread::msleep(5);
    }
    const double afterBurst = statusMiB(pid, "VmRSS");

    QElapsedTimer drain;
    drain.start();
    std::pair<int, int> counts; // records, unrecognised
    // The last capture is stored a moment after its press.
    QThread::sleep(1);
    waitFor(
        [&] {
            counts = store.read().value_or(counts);
            return counts.first > 1 && counts.second == 0;
        },
        900000, 250);
    const double drained = double(drain.elapsed()) / 1000;
    QThread::sleep(5);
    const double settled = statusMiB(pid, "VmRSS");
    const double peak = statusMiB(pid, "VmHWM");

    std::printf("burst_captures_stored: %d\n", counts.first);
    std::printf("idle_rss_mb: %.0f MB\n", idle);
    std::printf("first_capture_rss_mb: %.0f MB\n", firstCapture);
    std::printf("peak_rss_mb: %.0f MB\n", peak);
    std::printf("peak_over_idle_mb: %.0f MB\n", peak - idle);
    std::printf("peak_over_first_capture_mb: %.0f MB\n", peak - firstCapture);
    std::printf("after_burst_rss_mb: %.0f MB\n", afterBurst);
    std::printf("drain_s: %.1f s\n", drained);
    std::printf("unrecognised_after_drain: %d\n", counts.second);
    std::printf("settled_rss_mb: %.0f MB\n", settled);
    std::fflush(stdout);

    endProgramAndTextWindow(program, textWindow);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return runOnOwnDisplay(argc, argv, measureOnThisDisplay);
}
