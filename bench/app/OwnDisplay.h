#pragma once

// What the benchmarks of the running application share: a virtual display of their own,
// and another application's window, full of text, in front of the captures.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStringList>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <functional>
#include <random>

// Nine words of office prose.
inline QString loremLine(std::mt19937 &random)
{
    static const char *words[] = {"invoice",  "quarterly", "revenue",  "shipment", "balance",
                                  "customer", "account",   "forecast", "summary",  "approved",
                                  "pending",  "delivery",  "contract", "payment",  "schedule"};
    std::uniform_int_distribution<int> pick(0, int(std::size(words)) - 1);
    QStringList line;
    for (int i = 0; i < 9; ++i)
        line << QString::fromLatin1(words[pick(random)]);
    return line.join(QLatin1Char(' '));
}

// Shows a window of 34 lines of such text over the screen (1920×1040, WM_CLASS "Ledger")
// and prints "ready" once it is the active window; runs until it is killed.
inline int showTextWindow()
{
    QApplication::setApplicationName(QStringLiteral("Ledger"));
    std::mt19937 random(1);
    QStringList lines;
    for (int i = 0; i < 34; ++i)
        lines << loremLine(random);
    QLabel label(lines.join(QLatin1Char('\n')));
    label.setStyleSheet(QStringLiteral("QLabel { background: white; color: black; }"));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(22);
    label.setFont(font);
    label.setMargin(24);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setGeometry(0, 0, 1920, 1040);
    label.show();
    label.activateWindow();
    QTimer ready;
    QObject::connect(&ready, &QTimer::timeout, [&] {
        if (label.isActiveWindow()) {
            ready.stop();
            QTextStream(stdout) << "ready" << Qt::endl;
        }
    });
    ready.start(20);
    return QApplication::exec();
}

// Looks at condition until it holds, handling events in between and pausing pauseMs after
// each look; false when timeoutMs pass first.
inline bool waitFor(const std::function<bool()> &condition, int timeoutMs, int pauseMs = 0)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (pauseMs > 0)
            QThread::msleep(pauseMs);
    }
    return true;
}

// xdotool's output for these arguments.
inline QString xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished();
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// A field given in kB by a file of /proc ("VmRSS" of /proc/PID/status, "Pss" of
// /proc/PID/smaps_rollup), in MiB; -1 when the process is gone.
inline double procFieldMiB(const QString &path, const QByteArray &field)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

// The program's library window while it is on screen; empty otherwise.
inline QString visibleLibraryWindow()
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), QStringLiteral("^Tessarine$")})
        .section(QLatin1Char('\n'), 0, 0);
}

// Starts the tessarine program at programPath as a user starts it: with the scene graph's
// own default back end.
inline void startProgramAsAUserDoes(QProcess &program, const QString &programPath)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    program.setProcessEnvironment(environment);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(programPath, {});
    if (!program.waitForStarted())
        qFatal("cannot start %s", qPrintable(programPath));
}

// Starts the program so, waits for its library window, then puts the window of text shown
// by textWindow in front again.
inline void startProgramBehindText(QProcess &program, const QString &programPath,
                                   const QProcess &textWindow)
{
    startProgramAsAUserDoes(program, programPath);
    if (!waitFor([] { return !visibleLibraryWindow().isEmpty(); }, 20000, 50))
        qFatal("the library window did not appear");
    // The library asks for the focus as it starts, and may take it back from a window
    // activated before its request is handled: the window of text is activated until it
    // keeps the focus.
    const QString text = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                  QStringLiteral("--pid"), QString::number(textWindow.processId())})
                             .section(QLatin1Char('\n'), 0, 0);
    const auto textIsActive = [&] {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), text});
        return waitFor([&] { return xdotool({QStringLiteral("getactivewindow")}) == text; }, 1000,
                       100);
    };
    if (!waitFor(textIsActive, 20000))
        qFatal("the window of text did not keep the focus");
}

// Ends the program as the session ends it, and the window of text.
inline void endProgramAndTextWindow(QProcess &program, QProcess &textWindow)
{
    program.terminate();
    program.waitForFinished();
    textWindow.kill();
    textWindow.waitForFinished();
}

// The main() of such a benchmark: started by hand or by run-bench, it starts itself again
// inside a 1920×1080 virtual display of its own, where "--on-this-display" runs measure
// and "--text-window" shows the window of text.
inline int runOnOwnDisplay(int argc, char **argv, const std::function<int()> &measure)
{
    if (argc >= 2 && qstrcmp(argv[1], "--text-window") == 0) {
        QApplication app(argc, argv);
        return showTextWindow();
    }
    if (argc >= 2 && qstrcmp(argv[1], "--on-this-display") == 0) {
        QApplication app(argc, argv);
        return measure();
    }
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WITH_DISPLAY_SIZE"), QStringLiteral("1920x1080"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList arguments{QString::fromLocal8Bit(argv[0]), QStringLiteral("--on-this-display")};
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    run.start(QStringLiteral(TESSARINE_SOURCE_DIR "/scripts/with-display"), arguments);
    if (!run.waitForFinished(1800000))
        return 1;
    return run.exitCode();
}
