// The application's own speed on a 1920×1080 virtual display (this program runs itself
// inside one):
//   hotkey_to_record_ms                from the full-screen hotkey, pressed through XTest,
//                                      to the new record in the library (1,000 records),
//                                      the 80 ms pause before a full-screen capture included;
//   hotkey_to_record_without_pause_ms  the same without that pause;
//   hotkey_to_text_ms                  from the hotkey to the record's recognised text;
//   startup_to_tray_ms                 from starting the tessarine program to its icon in
//                                      the tray, with 10,000 records in the library.
// Each is the median of ten runs; a window of dense text is in front of every capture.
#include "OwnDisplay.h"
#include "app/AppCoordinator.h"
#include "app/CapturePreviewOverlayController.h"
#include "model/AppSettings.h"
#include "model/ScreenshotItem.h"
#include "model/StorageManager.h"
#include "platform/paths/XdgPaths.h"
#include "platform/store/ModelContainer.h"
#include "services/CaptureManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

// Counted runs only. The loops below go round runs + 1 times and drop the first result, so ten
// values reach each median.
constexpr int runs = 10;

// Takes the list by value, so sorting leaves the caller's order alone. For ten values it returns
// index 5, the sixth smallest, not the mean of the middle two. An empty list gives -1.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

// Records as weeks of use leave them, all younger than the retention period.
void seed(const QString &storePath, int count)
{
    QDir().mkpath(QFileInfo(storePath).path());
    auto container = ModelContainer::open(storePath);
    if (!container)
        qFatal("seed: %s", qPrintable(container.error().description()));
    std::mt19937 random(4217);
    // Up to 20 days in milliseconds, 1,728,000,000; the qint64 factor keeps the whole product in
    // 64 bits.
    std::uniform_int_distribution<qint64> age(0, qint64(20) * 86400 * 1000);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    StoredRecord record;
    // All inserts share one transaction, so seeding 10,000 records does not pay for as many
    // commits.
    if (auto result = (*container)->beginTransaction(); !result)
        qFatal("seed: %s", qPrintable(result.errorDescription()));
    for (int i = 0; i < count; ++i) {
        const QDateTime created = now.addMSecs(-age(random));
        // The index keeps names unique even when two records fall in the same second.
        const QString fileName = QStringLiteral("Tessarine_%1_Editor_%2.png")
                                     .arg(created.toString(u"yyyy-MM-dd_HH-mm-ss"))
                                     .arg(i);
        record.id = QUuid::createUuid();
        // The records point at files that do not exist; only the store is filled.
        record.filePath = QStringLiteral("/nonexistent/") + fileName;
        record.fileName = fileName;
        record.creationDate = created;
        record.sourceAppName = QStringLiteral("Editor");
        record.ocrText = loremLine(random) + QLatin1Char('\n') + loremLine(random);
        record.ocrEngineUsed = QStringLiteral("Apple Vision");
        record.tags = {QStringLiteral("Editor")};
        record.fileSize = 250000;
        record.pixelWidth = 1920;
        record.pixelHeight = 1080;
        record.captureTypeRaw = QStringLiteral("fullScreen");
        record.ocrCompleted = true;
        if (auto result = (*container)->insert(record); !result)
            qFatal("seed: %s", qPrintable(result.errorDescription()));
    }
    if (auto result = (*container)->commitTransaction(); !result)
        qFatal("seed: %s", qPrintable(result.errorDescription()));
}

// Presses Shift+Super+3 (the default full-screen shortcut) through XTest.
class KeyPresser
{
public:
    // The order matters: the symbol table is read through the connection, and code() looks the
    // keys up in that table. The connection is separate from Qt's own, so the events reach the
    // application through the X server as real key presses would.
    KeyPresser()
        : m_connection(xcb_connect(nullptr, nullptr)),
          m_symbols(xcb_key_symbols_alloc(m_connection))
    {
        m_shift = code(XK_Shift_L);
        m_super = code(XK_Super_L);
        m_three = code(XK_3);
    }
    ~KeyPresser()
    {
        // The table belongs to the connection, so it is freed before the connection is closed.
        xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_connection);
    }

    void pressFullScreenShortcut()
    {
        // The modifiers go down before the 3, so they are already held when it arrives; the
        // release runs in the opposite order and leaves no key down for the next run.
        for (xcb_keycode_t key : {m_shift, m_super, m_three})
            fake(XCB_KEY_PRESS, key);
        for (xcb_keycode_t key : {m_three, m_super, m_shift})
            fake(XCB_KEY_RELEASE, key);
        // xcb only queues requests; without the flush the presses could stay in the buffer while
        // the clock runs.
        xcb_flush(m_connection);
    }

private:
    xcb_keycode_t code(xcb_keysym_t symbol)
    {
        // The library allocates the list with malloc and leaves it to the caller to free. A symbol
        // can sit on several keys, and the first is used; 0 means the keymap has no such key.
        std::unique_ptr<xcb_keycode_t, decltype(&std::free)> codes(
            xcb_key_symbols_get_keycode(m_symbols, symbol), &std::free);
        return codes ? codes.get()[0] : 0;
    }
    void fake(uint8_t type, xcb_keycode_t key)
    {
        // XCB_CURRENT_TIME asks for no delay. The root window and coordinates matter only for
        // pointer motion, so they are left empty.
        xcb_test_fake_input(m_connection, type, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }

    // Declared before m_symbols because members are initialised in this order, and m_symbols is
    // made from the connection.
    xcb_connection_t *m_connection;
    xcb_key_symbols_t *m_symbols;
    xcb_keycode_t m_shift = 0, m_super = 0, m_three = 0;
};

// Times in milliseconds, both counted from the key press. Entry n of each list belongs to the same
// capture, so toText includes the time in toRecord.
struct HotkeyFigures
{
    QList<double> toRecord;
    QList<double> toText;
};

// Presses the shortcut runs + 1 times against a started coordinator, in the thread of its event
// loop, because waitFor is what handles the events that lead to the capture. Each round ends only
// after the text is there and the preview is dismissed, so captures do not overlap.
HotkeyFigures measureHotkeys(AppCoordinator &coordinator, bool withPause)
{
    // Both branches set the pauses, as the same coordinator is measured twice and would otherwise
    // keep those of the previous call.
    if (!withPause)
        coordinator.captureManager()->setPauses(
            {std::chrono::milliseconds(70), std::chrono::milliseconds(0)});
    else
        coordinator.captureManager()->setPauses({});
    KeyPresser keys;
    HotkeyFigures figures;
    StorageManager &storage = *coordinator.storageManager();
    for (int i = 0; i < runs + 1; ++i) {
        // Taken before the key press; the watcher recognises the new record by the count rising
        // above this.
        const qsizetype before = storage.screenshots().size();
        QElapsedTimer clock;
        double record = -1;
        // The moment the record joins the library, not when the event loop is free again.
        const QMetaObject::Connection watch =
            QObject::connect(&storage, &StorageManager::screenshotsChanged, [&] {
                // The signal may come more than once in a round; testing record < 0 keeps the
                // first time that the count has grown.
                if (record < 0 && storage.screenshots().size() > before)
                    record = double(clock.nsecsElapsed()) / 1e6;
            });
        // Started after the connection is made, so the cost of connecting is not counted, and
        // before the press, so sending the keys is.
        clock.start();
        keys.pressFullScreenShortcut();
        if (!waitFor([&] { return record >= 0; }, 10000))
            qFatal("no record after the hotkey");
        // The watcher holds references to before, clock and record, which end with this iteration.
        // Left connected, it would write to dead variables at the next change.
        QObject::disconnect(watch);
        // Relies on the library keeping its newest record at the front.
        ScreenshotItem *item = storage.screenshots().first();
        if (!waitFor([&] { return item->ocrCompleted(); }, 30000))
            qFatal("no text after the hotkey");
        // Read when waitFor sees the finished text, so unlike the record time it includes any wait
        // for the event loop to come round.
        const double text = double(clock.nsecsElapsed()) / 1e6;
        coordinator.previewOverlay()->dismiss();
        waitFor([] { return false; }, 300); // the preview fades out, the display settles
        if (i == 0)
            continue; // the first capture warms the engines and the caches
        figures.toRecord << record;
        figures.toText << text;
    }
    return figures;
}

// xcb replies are allocated with malloc and owned by the caller, hence std::free as the deleter.
// The pointer is null when the request failed.
template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// The length counts units of four bytes: 2 reads up to 8 bytes and 64 up to 256. The result is
// null when the window has gone; for a window without the property there is a reply, but its type
// is XCB_NONE.
XcbReply<xcb_get_property_reply_t> property(xcb_connection_t *connection, xcb_window_t window,
                                            xcb_atom_t atom, uint32_t length)
{
    return {xcb_get_property_reply(
                connection,
                xcb_get_property(connection, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, length),
                nullptr),
            &std::free};
}

// Whether a window of the tessarine program is embedded in the tray and mapped.
bool trayIconShown(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t xembedInfo,
                   int depth)
{
    // Windows may vanish between two requests while the program starts. A null tree then means
    // that nothing was found here, and the caller looks again.
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
    if (!tree)
        return false;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const xcb_window_t child = children[i];
        const auto info = property(connection, child, xembedInfo, 2);
        const auto wmClass = property(connection, child, XCB_ATOM_WM_CLASS, 64);
        const XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection,
                                            xcb_get_window_attributes(connection, child), nullptr),
            &std::free);
        // WM_CLASS holds the instance name followed by the class name, separated by a zero byte,
        // so startsWith tests the instance name.
        const bool ours =
            wmClass && xcb_get_property_value_length(wmClass.get()) > 0 &&
            QByteArray(static_cast<const char *>(xcb_get_property_value(wmClass.get())),
                       xcb_get_property_value_length(wmClass.get()))
                .startsWith("tessarine");
        // Direct children of the root are seen at depth 0 and never count, so a match has to lie
        // inside another window, as an embedded icon does. Viewable means that the window and all
        // its ancestors are mapped; a mapped icon in a hidden tray does not pass.
        if (ours && info && info->type != XCB_NONE && depth > 0 && attributes &&
            attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            return true;
        // The search goes at most five levels down, calls at depth 0 to 4, which bounds the
        // requests made per look.
        if (depth < 4 && trayIconShown(connection, child, xembedInfo, depth + 1))
            return true;
    }
    return false;
}

// Starts the program once and returns the milliseconds until its icon is visible, or -1 after 20
// seconds without one. The store has to be seeded beforehand, and the program finds it through the
// inherited XDG_DATA_HOME.
double startupToTray()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // The 0 lets the server create the atom if no client has used it yet, so the number is valid
    // before the program starts. 12 is the length of the name, which xcb does not work out itself.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 12, "_XEMBED_INFO"),
                              nullptr),
        &std::free);
    // The program as a user starts it: the scene graph's own default back end.
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The surrounding run on the virtual display sets this variable to software, and the child
    // would inherit it.
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    program.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral(TESSARINE_BINARY_DIR "/tessarine"), {});
    double elapsed = -1;
    // Looks again without a pause, since a sleep would be added to the result. Each look waits for
    // replies from the X server, so the error is about the length of one look.
    while (clock.elapsed() < 20000) {
        if (trayIconShown(connection, root, atom->atom, 0)) {
            elapsed = double(clock.nsecsElapsed()) / 1e6;
            break;
        }
        xcb_flush(connection);
    }
    program.terminate();
    // The next start must not meet the previous instance still running, so its end is awaited
    // here.
    program.waitForFinished();
    xcb_disconnect(connection);
    return elapsed;
}

int measureOnThisDisplay()
{
    QTemporaryDir data;
    // Set before paths is made and before any child process starts, as children inherit the
    // environment. This puts the store in the temporary folder, which is removed when data goes
    // out of scope.
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const XdgPaths paths;
    const QString store = QDir(paths.applicationSupportFolder())
                              .filePath(QStringLiteral("Tessarine/Tessarine.store"));

    QProcess textWindow;
    textWindow.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--text-window")});
    // The child prints only once its window is active, so the first output means that the text is
    // in front.
    if (!textWindow.waitForReadyRead(10000))
        qFatal("the text window did not come up");

    // Seeded before the coordinator exists, so that it starts with a full library.
    seed(store, 1000);
    HotkeyFigures withPause, withoutPause;
    {
        AppCoordinator coordinator(PlatformServices::createDefault());
        coordinator.settings()->setOcrEngineMode(OCREngineMode::visionOnly);
        coordinator.start();
        withPause = measureHotkeys(coordinator, true);
        withoutPause = measureHotkeys(coordinator, false);
        coordinator.shutdown();
    }
    std::printf("hotkey_to_record_ms: %.1f ms\n", median(withPause.toRecord));
    std::printf("hotkey_to_record_without_pause_ms: %.1f ms\n", median(withoutPause.toRecord));
    std::printf("hotkey_to_text_ms: %.1f ms\n", median(withPause.toText));
    // Output to a pipe is buffered in full; flushing here keeps these figures even if a later
    // qFatal aborts the process.
    std::fflush(stdout);
    textWindow.kill();
    textWindow.waitForFinished();

    QFile::remove(store);
    // SQLite keeps a write-ahead log and its shared index beside the database. They go with it, so
    // the new store does not start next to a log of the old one.
    QFile::remove(store + QStringLiteral("-wal"));
    QFile::remove(store + QStringLiteral("-shm"));
    seed(store, 10000);
    QList<double> startups;
    for (int i = 0; i < runs + 1; ++i) {
        const double ms = startupToTray();
        if (ms < 0)
            qFatal("the tray icon did not appear");
        // The first start loads the program and its libraries into the file cache and is left out.
        if (i > 0)
            startups << ms;
    }
    std::printf("startup_to_tray_ms: %.1f ms\n", median(startups));
    std::fflush(stdout);
    return 0;
}

} // namespace

// The first process only starts this program again on the virtual display and passes on its exit
// code; measureOnThisDisplay runs in that second process, and the window of text in a third.
int main(int argc, char **argv)
{
    return runOnOwnDisplay(argc, argv, measureOnThisDisplay);
}
