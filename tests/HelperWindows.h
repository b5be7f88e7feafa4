/*
 * Runs the helper program as a child process and learns from its standard output which windows it
 * opened. start() passes one group of arguments per requested window, then reads lines until the
 * helper says it is ready, filling in id and frame in the order of the requests. The ids and
 * frames can be relied on once start() has returned true, and the destructor ends the process.
 */
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QTest>

// The windows of capture_helper_windows, another application on the test's display.
class HelperWindows
{
public:
    struct Window
    {
        Window(QString title, QColor colour, QRect requested, bool legacyTitle = false)
            : title(std::move(title)), colour(colour), requested(requested),
              legacyTitle(legacyTitle)
        {
        }

        QString title;
        QColor colour;
        QRect requested;
        // Titled as older clients do: WM_NAME alone, in Latin-1.
        bool legacyTitle = false;
        // 0 until start() has read the helper's line for this window.
        quint32 id = 0;
        // As the window manager framed it, decorations included, in device pixels.
        QRect frame;
    };

    explicit HelperWindows(QList<Window> windows) : m_windows(std::move(windows)) {}

    ~HelperWindows()
    {
        if (m_process.state() != QProcess::NotRunning) {
            // Closing its standard input asks the helper to quit by itself; kill() follows if it
            // still runs after five seconds.
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(5000)) {
                m_process.kill();
                m_process.waitForFinished();
            }
        }
    }

    // Starts the helper and waits until the window manager has framed every window.
    bool start()
    {
        QStringList arguments;
        for (const Window &window : std::as_const(m_windows)) {
            const QRect r = window.requested;
            arguments << (window.legacyTitle ? QStringLiteral("--legacy-window")
                                             : QStringLiteral("--window"))
                      << window.title << window.colour.name() << QString::number(r.x())
                      << QString::number(r.y()) << QString::number(r.width())
                      << QString::number(r.height());
        }
        // Standard error goes to the test's own; standard output stays readable, since the replies
        // below come through it.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(TESSARINE_TEST_HELPERS_DIR "/capture_helper_windows"),
                        arguments);
        if (!m_process.waitForStarted())
            return false;
        qsizetype next = 0;
        QByteArray pending;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 15000) {
            m_process.waitForReadyRead(100);
            pending += m_process.readAll();
            qsizetype newline;
            // A read may end in the middle of a line, so pending keeps the unfinished rest for the
            // next round.
            while ((newline = pending.indexOf('\n')) >= 0) {
                const QList<QByteArray> words = pending.left(newline).split(' ');
                pending.remove(0, newline + 1);
                // Being ready with fewer windows reported than requested counts as a failure.
                if (words.value(0) == "ready")
                    return next == m_windows.size();
                // For example, "window 41 98 95 604 428" gives id 41 and a frame at 98,95 of 604
                // by 428.
                if (words.value(0) == "window" && words.size() == 6 && next < m_windows.size()) {
                    m_windows[next].id = words.at(1).toUInt();
                    m_windows[next].frame = QRect(words.at(2).toInt(), words.at(3).toInt(),
                                                  words.at(4).toInt(), words.at(5).toInt());
                    ++next;
                }
            }
        }
        return false;
    }

    qint64 processId() const { return m_process.processId(); }
    const Window &at(qsizetype index) const { return m_windows.at(index); }

private:
    QList<Window> m_windows;
    QProcess m_process;
};
