// tessarine-test: display
// Our windows around a real capture: another application's window is the active one, our
// "library" window is open behind it, minimised, on another desktop, or itself the active
// one; each kind of capture runs through the capture manager on the real X server. The
// capture must not show our window, and afterwards the active window, every map state,
// the stacking order and the desktops are as they were.
#include "X11CaptureFixture.h"

#include "platform/x11/XcbSupport.h"
#include "services/AreaSelectionSession.h"
#include "services/AreaSelectionView.h"
#include "services/CaptureManager.h"
#include "services/WindowHighlightView.h"
#include "services/WindowSelectionSession.h"

#include <QProcess>

#include <cstring>
#include <memory>

namespace {

using namespace xcb_support;

// Fills our window and serves as the sign that it got into a capture, so nothing else on the
// screen may have this colour.
const QColor magenta = X11CaptureFixture::magenta;

// How our window stands when the capture begins; arrange() brings it about.
enum class OwnWindow { behind, minimised, onAnotherDesktop, active };

bool xdotool(const QStringList &arguments)
{
    return X11CaptureFixture::xdotool(arguments);
}

xcb_atom_t atom(const char *name)
{
    xcb_connection_t *c = connection();
    // The 0 lets the server create an atom it doesn't know yet, so XCB_ATOM_NONE comes back only
    // when the request fails.
    auto reply_ = reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply_ ? reply_->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

// Reads a property made of 32-bit values. The list is empty when the window lacks the property,
// when it has another type or format, or when the request fails.
QList<quint32> words(xcb_window_t window, const char *property, xcb_atom_t type)
{
    xcb_connection_t *c = connection();
    auto value = reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom(property), type, 0, 65536), nullptr));
    QList<quint32> result;
    if (!value || value->format != 32)
        return result;
    const auto *data = static_cast<const quint32 *>(xcb_get_property_value(value.get()));
    // The length is in bytes: 12 bytes give three values.
    for (int i = 0; i < xcb_get_property_value_length(value.get()) / 4; ++i)
        result << data[i];
    return result;
}

quint32 activeWindow()
{
    // value(0) gives 0 when the window manager has set no active window.
    return words(rootWindow(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW).value(0);
}

bool isMapped(xcb_window_t window)
{
    xcb_connection_t *c = connection();
    auto attributes =
        reply(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    // Viewable requires every ancestor to be mapped too, so this is also false when the window
    // manager unmaps only the frame around our window.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// What a capture must leave as it found it.
struct DesktopState
{
    quint32 active = 0;
    // Every window the manager lists, from the bottom to the top, so a changed order counts as a
    // difference even if the same windows are there.
    QList<quint32> stacking;
    bool ownMapped = false;
    QList<quint32> ownDesktop;
    QRect ownGeometry;

    static DesktopState read(const QWindow &own)
    {
        const auto id = xcb_window_t(own.winId());
        // The values follow the order of the fields above; a field added there needs its value at
        // the same place here.
        return {activeWindow(), words(rootWindow(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW),
                isMapped(id), words(id, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL), own.geometry()};
    }

    bool operator==(const DesktopState &) const = default;
};

// QCOMPARE finds this overload by the argument's type and prints both states when they differ. It
// frees the string with delete[], hence qstrdup().
char *toString(const DesktopState &state)
{
    QStringList stacking;
    for (quint32 window : state.stacking)
        stacking << QString::number(window, 16);
    return qstrdup(
        qPrintable(QStringLiteral("active %1, stacking [%2], own %3 on desktop %4 at %5")
                       .arg(QString::number(state.active, 16), stacking.join(u' '),
                            state.ownMapped ? QStringLiteral("mapped") : QStringLiteral("unmapped"))
                       .arg(state.ownDesktop.value(0))
                       .arg(QStringLiteral("%1,%2 %3x%4")
                                .arg(state.ownGeometry.x())
                                .arg(state.ownGeometry.y())
                                .arg(state.ownGeometry.width())
                                .arg(state.ownGeometry.height()))));
}

// Looks at every second pixel of every second line, which still hits any solid patch of two by two
// pixels. The cast to QRgb expects an image with 32 bits per pixel.
bool contains(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); y += 2) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 2) {
            // rgb() has an alpha of 255, so only opaque pixels of the image can be equal to it.
            if (line[x] == colour.rgb())
                return true;
        }
    }
    return false;
}

} // namespace

// Lets QTest::addColumn() and QFETCH carry these types; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(CaptureType)
Q_DECLARE_METATYPE(OwnWindow)

class tst_X11OwnWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void aCaptureLeavesEveryWindowAsItWas_data();
    void aCaptureLeavesEveryWindowAsItWas();
    void withACompositorOurWindowIsDrawnTransparent();

private:
    void arrange(OwnWindow own);
    void captureAndCompare(CaptureType kind);
    void startCapture(CaptureType kind, CaptureWaiter &waiter);

    // Declared before m_own, so our window is destroyed while the fixture still exists.
    X11CaptureFixture m_fixture;
    // Borrowed from the fixture, as is m_manager; neither is deleted here.
    HelperWindows *m_helper = nullptr;
    CaptureManager *m_manager = nullptr;
    std::unique_ptr<TestWindow> m_own;
};

void tst_X11OwnWindows::initTestCase()
{
    TESSARINE_REQUIRE_X11();
    QVERIFY(m_fixture.start());
    // The fixture's window of ours stays on top of everything; the one of each case is the
    // library window under the user's.
    m_fixture.ownWindow.reset();
    m_helper = m_fixture.helper.get();
    m_manager = m_fixture.manager.get();
    // Each capture waits only as long as the screen needs to repaint.
    m_manager->setPauses({std::chrono::milliseconds(70), std::chrono::milliseconds(70)});
}

void tst_X11OwnWindows::cleanup()
{
    // Runs after every data row, also a failed one, so each case starts without our window of the
    // case before.
    m_own.reset();
    // A drag that broke off halfway would leave the button pressed for the next case.
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

void tst_X11OwnWindows::aCaptureLeavesEveryWindowAsItWas_data()
{
    QTest::addColumn<CaptureType>("kind");
    QTest::addColumn<OwnWindow>("own");
    const QList<QPair<const char *, CaptureType>> kinds = {
        {"area", CaptureType::area},
        {"window", CaptureType::window},
        {"full screen", CaptureType::fullScreen}};
    const QList<QPair<const char *, OwnWindow>> states = {
        {"behind the user's window", OwnWindow::behind},
        {"minimised", OwnWindow::minimised},
        {"on another desktop", OwnWindow::onAnotherDesktop},
        {"itself active", OwnWindow::active}};
    // Three kinds in four states make twelve rows, with names such as "area, ours minimised".
    for (const auto &[kindName, kind] : kinds) {
        for (const auto &[stateName, state] : states)
            QTest::addRow("%s, ours %s", kindName, stateName) << kind << state;
    }
}

void tst_X11OwnWindows::aCaptureLeavesEveryWindowAsItWas()
{
    QFETCH(CaptureType, kind);
    QFETCH(OwnWindow, own);
    arrange(own);
    // A failed QVERIFY in arrange() returns from arrange() alone, so the failure has to be asked
    // for here before a capture is started.
    if (QTest::currentTestFailed())
        return;
    captureAndCompare(kind);
}

void tst_X11OwnWindows::withACompositorOurWindowIsDrawnTransparent()
{
    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), {});
    QVERIFY(compositor.waitForStarted());
    // A started process isn't yet a working compositor; the capture must not begin before it is
    // recognised as one.
    QTRY_VERIFY(X11Screens::isCompositorRunning());
    arrange(OwnWindow::behind);
    if (!QTest::currentTestFailed())
        captureAndCompare(CaptureType::fullScreen);
    // Drawn as before: the frame has no opacity of ours left on it.
    xcb_window_t frame = xcb_window_t(m_own->winId());
    // A window manager may put our window inside frames of its own. The walk goes up to the child
    // of the root; without a frame it ends at our window at once.
    for (;;) {
        auto tree =
            reply(xcb_query_tree_reply(connection(), xcb_query_tree(connection(), frame), nullptr));
        QVERIFY(tree);
        if (tree->parent == tree->root)
            break;
        frame = tree->parent;
    }
    // The property has to be gone: even a value meaning fully opaque would make the list differ
    // from the empty one.
    QCOMPARE(words(frame, "_NET_WM_WINDOW_OPACITY", XCB_ATOM_CARDINAL), QList<quint32>());
    compositor.terminate();
    QVERIFY(compositor.waitForFinished());
    // Waits until the compositor is no longer seen, so that what runs next doesn't find it half
    // gone.
    QTRY_VERIFY(!X11Screens::isCompositorRunning());
}

void tst_X11OwnWindows::arrange(OwnWindow own)
{
    // Our window lies across both of the helper's windows, so that every capture would
    // show it.
    m_own = std::make_unique<TestWindow>(magenta, QRect(400, 300, 700, 400),
                                         QStringLiteral("Tessarine Library"));
    m_own->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_own.get()));
    const auto ownID = xcb_window_t(m_own->winId());
    // Until the window manager lists our window, it can't be stacked, minimised or moved to
    // another desktop reliably.
    QTRY_VERIFY(words(rootWindow(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW).contains(ownID));
    // The user works in the red window; ours lies under both of the helper's.
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                     QString::number(m_helper->at(1).id)}));
    // Activated last, this window is the active one in every case except OwnWindow::active.
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                     QString::number(m_helper->at(0).id)}));
    switch (own) {
    case OwnWindow::behind:
        break;
    case OwnWindow::minimised:
        m_own->showMinimized();
        QTRY_VERIFY(!isMapped(ownID));
        break;
    case OwnWindow::onAnotherDesktop:
        // Desktops are counted from 0, so "1" is the second one. The window manager unmaps our
        // window there, which the next check waits for.
        QVERIFY(xdotool({QStringLiteral("set_desktop_for_window"), QString::number(ownID),
                         QStringLiteral("1")}));
        QTRY_VERIFY(!isMapped(ownID));
        break;
    case OwnWindow::active:
        QVERIFY(xdotool(
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(ownID)}));
        break;
    }
    const quint32 expectedActive = own == OwnWindow::active ? ownID : m_helper->at(0).id;
    QTRY_COMPARE(activeWindow(), expectedActive);
}

void tst_X11OwnWindows::captureAndCompare(CaptureType kind)
{
    // Read only after arrange() has waited for its state; otherwise a late change of the window
    // manager would look like one made by the capture.
    const DesktopState before = DesktopState::read(*m_own);
    CaptureWaiter waiter;
    startCapture(kind, waiter);
    // The outcome is empty until the completion has been called; an area or window capture also
    // has to wait for the mouse input.
    QTRY_VERIFY_WITH_TIMEOUT(waiter.outcome(), 10000);
    QVERIFY2(waiter.outcome()->isSuccess(), qPrintable(waiter.outcome()->errorDescription()));
    QVERIFY(!contains(waiter.outcome()->result()->image, magenta));

    // The window manager has had its turn once a round trip through it has come back.
    QVERIFY(xdotool({QStringLiteral("getactivewindow")}));
    // Delivers the events that are still queued, so that the geometry Qt reports for our window is
    // current.
    QCoreApplication::processEvents();
    QCOMPARE(DesktopState::read(*m_own), before);
    // Qt counts a minimised window as visible, so this holds in all four states and fails if the
    // capture left our window hidden.
    QVERIFY(m_own->isVisible());
}

void tst_X11OwnWindows::startCapture(CaptureType kind, CaptureWaiter &waiter)
{
    switch (kind) {
    case CaptureType::area:
        QVERIFY(
            xdotool({QStringLiteral("mousemove"), QStringLiteral("150"), QStringLiteral("200")}));
        m_manager->captureArea(waiter.completion());
        // The session opens its panels through the event loop. Mouse input sent before the first
        // one is exposed would go to the windows beneath.
        QTRY_VERIFY(m_manager->activeAreaSession() &&
                    !m_manager->activeAreaSession()->panels().isEmpty() &&
                    m_manager->activeAreaSession()->panels().first()->isExposed());
        // Drags from the parked pointer at 150,200 to 1200,600. That area covers our window from x
        // 400 to 1100 and y 300 to 600, so it would show up if it weren't kept out.
        QVERIFY(xdotool({QStringLiteral("mousedown"), QStringLiteral("1"),
                         QStringLiteral("mousemove"), QStringLiteral("600"), QStringLiteral("450"),
                         QStringLiteral("mousemove"), QStringLiteral("1200"), QStringLiteral("600"),
                         QStringLiteral("mouseup"), QStringLiteral("1")}));
        break;
    case CaptureType::window: {
        const QPoint red = m_helper->at(0).frame.center();
        // Starts 150 pixels left of the centre, so that the later move to the centre is a real
        // motion for the panel before the click picks the window.
        QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(red.x() - 150),
                         QString::number(red.y())}));
        m_manager->captureWindow(waiter.completion());
        QTRY_VERIFY(m_manager->activeWindowSession() &&
                    !m_manager->activeWindowSession()->panels().isEmpty() &&
                    m_manager->activeWindowSession()->panels().first()->isExposed());
        QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(red.x()),
                         QString::number(red.y()), QStringLiteral("click"), QStringLiteral("1")}));
        break;
    }
    case CaptureType::fullScreen:
        m_manager->captureFullScreen(waiter.completion());
        break;
    }
}

QTEST_MAIN(tst_X11OwnWindows)
#include "tst_X11OwnWindows.moc"
