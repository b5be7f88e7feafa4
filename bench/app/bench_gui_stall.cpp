// tessarine-bench: display
// How long the tessarine program's GUI thread stops answering while it takes a capture, on
// a 1920×1080 virtual display (this program runs itself inside one), 1,000 records in the
// library, a window of dense text in front:
//   gui_thread_blocked_per_capture_ms  the longest the program took to answer one ping
//                                      during one capture: from the full-screen hotkey
//                                      (held 80 ms) until half a second after the new
//                                      record's text is recognised; the median of ten
//                                      captures.
// The probe is outside the program and needs nothing of it: every millisecond it sends the
// window manager's ping (_NET_WM_PING) to one of the program's windows. The toolkit answers
// pings where it handles every other event, on the GUI thread, so an answer comes late by
// as long as that thread was busy elsewhere (plus about 0.1 ms of round trip, which an
// idle program shows).
// The program measured is this build's tessarine, or the one named as the first argument.
#include "OwnDisplay.h"
#include "SeededLibrary.h"
#include "StoreCounts.h"
#include "platform/paths/XdgPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

namespace {

constexpr int runs = 10;
constexpr qint64 pingIntervalNs = 1000000;
constexpr int keyHoldMs = 80;

template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// Pings a window of the program and presses its hotkey, on an X connection of its own.
class PingProbe
{
public:
    PingProbe() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            qFatal("no X display");
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_protocols = atom("WM_PROTOCOLS");
        m_ping = atom("_NET_WM_PING");
        // Answers go to the root window, to whoever listens for changes to it.
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(m_connection);
        for (xcb_keysym_t symbol : {XK_Shift_L, XK_Super_L, XK_3}) {
            std::unique_ptr<xcb_keycode_t, decltype(&std::free)> codes(
                xcb_key_symbols_get_keycode(symbols, symbol), &std::free);
            m_keys.push_back(codes ? codes.get()[0] : 0);
        }
        xcb_key_symbols_free(symbols);
        m_clock.start();
    }
    ~PingProbe() { xcb_disconnect(m_connection); }

    // The first of the windows that answers a ping.
    bool chooseTarget(const QList<xcb_window_t> &windows)
    {
        for (const xcb_window_t window : windows) {
            m_target = window;
            m_sent.clear();
            m_longestNs = 0;
            sendPing();
            const qint64 deadline = m_clock.nsecsElapsed() + 500000000;
            while (m_answers == 0 && m_clock.nsecsElapsed() < deadline)
                readAnswers(1);
            if (m_answers > 0)
                return true;
        }
        return false;
    }

    void startMeasuring()
    {
        m_longestNs = 0;
        m_sent.clear();
    }
    // The longest wait for an answer since startMeasuring, unanswered pings included.
    double longestMs() const
    {
        qint64 longest = m_longestNs;
        if (!m_sent.empty())
            longest = std::max(longest, m_clock.nsecsElapsed() - m_sent.begin()->second);
        return double(longest) / 1e6;
    }

    // Pings once a millisecond and reads the answers, until done() holds (asked every
    // 50 ms) or timeoutMs pass; false on the timeout.
    bool pingUntil(const std::function<bool()> &done, qint64 timeoutMs)
    {
        const qint64 start = m_clock.nsecsElapsed();
        qint64 nextPing = start;
        qint64 nextLook = start;
        for (;;) {
            const qint64 now = m_clock.nsecsElapsed();
            if (now >= nextLook) {
                if (done && done())
                    return true;
                if (now - start > timeoutMs * 1000000)
                    return false;
                nextLook = now + 50000000;
            }
            if (now >= nextPing) {
                sendPing();
                nextPing += pingIntervalNs;
                if (nextPing < now)
                    nextPing = now + pingIntervalNs;
            }
            readAnswers(int(std::max<qint64>(0, (nextPing - m_clock.nsecsElapsed()) / 1000000)));
        }
    }
    void pingFor(qint64 ms) { pingUntil({}, ms); }

    // Shift+Super+3, the default full-screen shortcut, held as a hand holds it.
    void pressFullScreenShortcut()
    {
        for (xcb_keycode_t key : m_keys)
            fakeKey(XCB_KEY_PRESS, key);
        xcb_flush(m_connection);
        pingFor(keyHoldMs);
        for (auto key = m_keys.rbegin(); key != m_keys.rend(); ++key)
            fakeKey(XCB_KEY_RELEASE, *key);
        xcb_flush(m_connection);
    }

private:
    xcb_atom_t atom(const char *name)
    {
        const XcbReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_connection,
                                  xcb_intern_atom(m_connection, 0, uint16_t(qstrlen(name)), name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    void fakeKey(uint8_t type, xcb_keycode_t key)
    {
        xcb_test_fake_input(m_connection, type, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }

    void sendPing()
    {
        xcb_client_message_event_t event{};
        event.response_type = uint8_t(XCB_CLIENT_MESSAGE);
        event.format = 32;
        event.window = m_target;
        event.type = m_protocols;
        event.data.data32[0] = m_ping;
        event.data.data32[1] = ++m_sequence; // the "timestamp" comes back unchanged
        event.data.data32[2] = m_target;
        m_sent[m_sequence] = m_clock.nsecsElapsed();
        xcb_send_event(m_connection, 0, m_target, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&event));
        xcb_flush(m_connection);
    }

    // Waits up to timeoutMs for the connection, then takes every answer that is there.
    void readAnswers(int timeoutMs)
    {
        pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        ::poll(&descriptor, 1, timeoutMs);
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            const qint64 now = m_clock.nsecsElapsed();
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto *message = reinterpret_cast<xcb_client_message_event_t *>(event);
                const auto sent = m_sent.find(message->data.data32[1]);
                if (message->window == m_root && message->type == m_protocols &&
                    message->data.data32[0] == m_ping && message->data.data32[2] == m_target &&
                    sent != m_sent.end()) {
                    m_longestNs = std::max(m_longestNs, now - sent->second);
                    m_sent.erase(sent);
                    ++m_answers;
                }
            }
            std::free(event);
        }
        if (xcb_connection_has_error(m_connection))
            qFatal("the X connection broke");
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = XCB_NONE;
    xcb_window_t m_target = XCB_NONE;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_ping = XCB_ATOM_NONE;
    QList<xcb_keycode_t> m_keys;
    QElapsedTimer m_clock;
    uint32_t m_sequence = 0;
    std::map<uint32_t, qint64> m_sent; // ping → when it went
    qint64 m_longestNs = 0;
    int m_answers = 0;
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

int measureOnThisDisplay()
{
    const QStringList arguments = QCoreApplication::arguments();
    const QString programPath =
        arguments.size() > 2 ? arguments.at(2) : QStringLiteral(TESSARINE_BINARY_DIR "/tessarine");

    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const QString store = QDir(XdgPaths().applicationSupportFolder())
                              .filePath(QStringLiteral("Tessarine/Tessarine.store"));
    seedLibrary(store, 1000);

    QProcess textWindow;
    textWindow.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--text-window")});
    if (!textWindow.waitForReadyRead(10000))
        qFatal("the text window did not come up");

    QProcess program;
    startProgramBehindText(program, programPath, textWindow);

    QList<xcb_window_t> windows;
    for (const QString &id : xdotool({QStringLiteral("search"), QStringLiteral("--pid"),
                                      QString::number(program.processId())})
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        windows << xcb_window_t(id.toULong());
    PingProbe probe;
    if (!probe.chooseTarget(windows))
        qFatal("no window of the program answers pings");
    probe.pingFor(2000); // start-up's last work

    StoreCounts counts(store);
    QList<double> longest;
    for (int i = 0; i < runs + 1; ++i) {
        const int before = counts.read().value_or(std::pair(0, 0)).first;
        probe.startMeasuring();
        probe.pressFullScreenShortcut();
        std::optional<qint64> recognisedAt;
        QElapsedTimer capture;
        capture.start();
        const bool finished = probe.pingUntil(
            [&] {
                if (!recognisedAt) {
                    const auto now = counts.read();
                    if (now && now->first > before && now->second == 0)
                        recognisedAt = capture.elapsed();
                }
                return recognisedAt && capture.elapsed() > *recognisedAt + 500;
            },
            30000);
        if (!finished)
            qFatal("capture %d was not stored and recognised", i + 1);
        if (i > 0) // the first capture warms the engines and the caches
            longest << probe.longestMs();
        probe.pingFor(500); // the preview's fading, between the captures
    }

    std::printf("gui_thread_blocked_per_capture_ms: %.1f ms\n", median(longest));
    std::fflush(stdout);

    endProgramAndTextWindow(program, textWindow);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return runOnOwnDisplay(argc, argv, measureOnThisDisplay);
}
