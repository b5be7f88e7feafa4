// tessarine-bench: display
// The resident memory of the tessarine program as a user starts it, on a 1920×1080 virtual
// display (this program runs itself inside one): started with the scene graph's own default
// back end, its library window (which opens at start-up) closed as a user closes it, then
// measured 10 s later, when nothing runs but the tray icon and the hotkeys.
//   rss_idle_empty_mb   resident memory with an empty library
//   pss_idle_empty_mb   the same counted proportionally: the shared libraries' pages that
//                       other processes use too count only in part
//   rss_idle_10k_mb     resident memory with 10,000 records in the library
//   pss_idle_10k_mb     the same, proportionally
#include "OwnDisplay.h"
#include "SeededLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>

namespace {

constexpr int settleSeconds = 10;

// A field of /proc/PID/smaps_rollup in MiB ("Rss", "Pss"); -1 when the process is gone.
double rollupMiB(qint64 pid, const QByteArray &field)
{
    return procFieldMiB(QStringLiteral("/proc/%1/smaps_rollup").arg(pid), field);
}

// The user closes it from the keyboard: the window manager asks it to close.
void closeFromTheKeyboard(const QString &window)
{
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window,
             QStringLiteral("key"), QStringLiteral("alt+F4")});
}

struct Resident
{
    double rss = -1;
    double pss = -1;
};

Resident measureIdleProgram()
{
    QProcess program;
    startProgramAsAUserDoes(program, QStringLiteral(TESSARINE_BINARY_DIR "/tessarine"));
    QString window;
    if (!waitFor([&window] { return !(window = visibleLibraryWindow()).isEmpty(); }, 20000, 50))
        qFatal("the library window did not appear");
    closeFromTheKeyboard(window);
    if (!waitFor([] { return visibleLibraryWindow().isEmpty(); }, 10000, 50))
        qFatal("the library window did not close");
    QThread::sleep(settleSeconds);
    const Resident resident{rollupMiB(program.processId(), "Rss"),
                            rollupMiB(program.processId(), "Pss")};
    program.terminate();
    program.waitForFinished();
    return resident;
}

int measureOnThisDisplay()
{
    const QString libraryFolder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
            .filePath(QStringLiteral("Tessarine"));
    QDir(libraryFolder).removeRecursively();
    const Resident empty = measureIdleProgram();
    std::printf("rss_idle_empty_mb: %.0f MB\n", empty.rss);
    std::printf("pss_idle_empty_mb: %.0f MB\n", empty.pss);
    std::fflush(stdout);

    QDir(libraryFolder).removeRecursively();
    seedLibrary(QDir(libraryFolder).filePath(QStringLiteral("Tessarine.store")), 10000);
    const Resident tenThousand = measureIdleProgram();
    std::printf("rss_idle_10k_mb: %.0f MB\n", tenThousand.rss);
    std::printf("pss_idle_10k_mb: %.0f MB\n", tenThousand.pss);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return runOnOwnDisplay(argc, argv, measureOnThisDisplay);
}
