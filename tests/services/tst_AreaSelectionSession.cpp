// tessarine-test: display
// The area overlay driven by real pointer and key events, from the first press to the image.
#include "X11CaptureFixture.h"
#include "fakes/FakeScreens.h"

#include "platform/x11/XcbSupport.h"

#include "services/AreaSelectionSession.h"
#include "services/AreaSelectionView.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QKeyEvent>

#include <xcb/xcb_keysyms.h>

namespace {

// A list of derived pointers does not convert to a list of base pointers, so the views are copied
// one by one. A null session gives an empty list, which lets a caller poll while the session may
// be gone.
QList<SelectionOverlayPanel *> panelsOf(AreaSelectionSession *session)
{
    QList<SelectionOverlayPanel *> panels;
    if (session) {
        for (AreaSelectionView *view : session->panels())
            panels << view;
    }
    return panels;
}

// A colour as it shows through the overlay's dimming: black at 0.32 over it.
bool dimmed(QRgb shown, const QColor &colour)
{
    // Black at 0.32 leaves 0.68 of each channel: 255 becomes 173.4, rounded to 173, so 171 to 175
    // pass. The margin of 2 absorbs rounding in the blending.
    const auto close = [](int a, qreal b) { return std::abs(a - int(std::lround(b))) <= 2; };
    return close(qRed(shown), colour.red() * 0.68) && close(qGreen(shown), colour.green() * 0.68) &&
           close(qBlue(shown), colour.blue() * 0.68);
}

// White text drawn somewhere in the rectangle.
bool hasTextIn(const QImage &image, const QRect &rect)
{
    // Dimming brings even pure white down to about 173, so nothing seen through the overlay
    // reaches 200, and a brighter pixel must have been drawn on top. The bounds are inclusive
    // because QRect's bottom and right are the last row and column inside it.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qGray(image.pixel(x, y)) > 200)
                return true;
        }
    }
    return false;
}

// A global hotkey as the hotkey layer registers one: a passive grab of F12 on the root
// window, which makes the X server hand the keyboard to us while the key is down.
class RootHotkey final : public QAbstractNativeEventFilter
{
public:
    // Grabs the key and starts listening at once; an application object must already exist, as the
    // filter is installed on it.
    explicit RootHotkey(std::function<void()> pressed) : m_pressed(std::move(pressed))
    {
        xcb_connection_t *c = xcb_support::connection();
        m_root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(c);
        // The server grabs key codes, not symbols, so F12 is looked up in the current keyboard
        // map. The returned array belongs to the caller and is released with free.
        xcb_keycode_t *codes = xcb_key_symbols_get_keycode(symbols, 0xffc9); // XK_F12
        m_keycode = codes ? codes[0] : 0;
        std::free(codes);
        xcb_key_symbols_free(symbols);
        // The modifier mask is 0, so only F12 pressed alone triggers the grab. The asynchronous
        // modes keep pointer and keyboard events flowing while it is active.
        xcb_grab_key(c, 1, m_root, 0, m_keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // xcb buffers requests; without the flush the grab could still be waiting here when
        // xdotool presses the key.
        xcb_flush(c);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~RootHotkey() override
    {
        xcb_ungrab_key(xcb_support::connection(), m_keycode, m_root, 0);
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    // Sees every native event of the application and passes all of them on by returning false. The
    // mask drops the top bit of the type, which marks events sent by another client. The exchange
    // empties the callback, so a held key that repeats starts it only once, and the queued call
    // runs it from the event loop after this event has been dealt with.
    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_key_press_event_t *>(message);
        if ((event->response_type & 0x7f) == XCB_KEY_PRESS && event->detail == m_keycode &&
            m_pressed)
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::exchange(m_pressed, {}),
                                      Qt::QueuedConnection);
        return false;
    }

private:
    // Empty once the first press has been taken.
    std::function<void()> m_pressed;
    xcb_window_t m_root = 0;
    xcb_keycode_t m_keycode = 0;
};

} // namespace

// Most tests open a selection through the fixture's capture manager, act on it with xdotool as a
// user would, and read the outcome from a CaptureWaiter. One builds the session directly on fake
// screens to get a two-screen layout. The fixture is started once and shared, so init and cleanup
// bring pointer, front window and manager back to a known state around each test.
class tst_AreaSelectionSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aDragCapturesExactlyThatArea();
    void gesturesThatEndWithoutAnImage_data();
    void gesturesThatEndWithoutAnImage();
    void aSecondCaptureLeavesTheSelectionOnScreen();
    void aDragStaysOnTheScreenItStartedOn();
    void keepsTheKeyboardAfterTheHotkeyIsReleased();
    void withACompositorTheOverlayIsTranslucent();

private:
    AreaSelectionSession *openSelection(CaptureWaiter &waiter);

    X11CaptureFixture m_fixture;
};

void tst_AreaSelectionSession::initTestCase()
{
    TESSARINE_REQUIRE_X11();
    QVERIFY(m_fixture.start());
}

void tst_AreaSelectionSession::init()
{
    // Every test starts with the pointer at the same place, so a later move to another position is
    // a real motion that the overlay can follow.
    QVERIFY(X11CaptureFixture::xdotool(
        {QStringLiteral("mousemove"), QStringLiteral("1000"), QStringLiteral("700")}));
    // The helper has to be in front beforehand for the later checks that the overlay did not take
    // its place.
    QVERIFY(m_fixture.activateHelper());
}

// Runs after a failed test too. A selection left open would make the manager refuse the next
// capture as already in progress, so it is cancelled and the manager is given time to become idle.
void tst_AreaSelectionSession::cleanup()
{
    if (AreaSelectionSession *session = m_fixture.manager->activeAreaSession())
        session->finish(CaptureError(CaptureError::Code::cancelled));
    QTRY_VERIFY(!m_fixture.manager->isCapturing());
}

// Starts an area capture and returns its session once the panels are on screen, or null if there
// is no session or the panels do not appear in time. The session is expected to exist as soon as
// captureArea returns.
AreaSelectionSession *tst_AreaSelectionSession::openSelection(CaptureWaiter &waiter)
{
    m_fixture.manager->captureArea(waiter.completion());
    AreaSelectionSession *session = m_fixture.manager->activeAreaSession();
    if (!session)
        return nullptr;
    // Input sent before the panels are exposed would land on the windows beneath them.
    if (!QTest::qWaitFor([&] { return X11CaptureFixture::allPanelsExposed(panelsOf(session)); }))
        return nullptr;
    return session;
}

void tst_AreaSelectionSession::aDragCapturesExactlyThatArea()
{
    // Taken before the overlay opens, as the reference for the dimmed strip at the bottom right.
    const QImage before = m_fixture.screenshot();
    CaptureWaiter waiter;
    AreaSelectionSession *session = openSelection(waiter);
    QVERIFY(session);
    QCOMPARE(session->panels().size(), 1);
    AreaSelectionView *view = session->panels().first();
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    {
        // A bare QObject handles no key, so sendEvent can return true only if an event filter took
        // the event. False shows that an open selection leaves keys such as A alone.
        QObject focus;
        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QVERIFY(!QCoreApplication::sendEvent(&focus, &other));
    }
    // The overlay takes the input without taking the user's application out of the front.
    QVERIFY(m_fixture.helperIsActive());

    // Everything is dimmed, the tray at the bottom right included.
    const QImage shown = m_fixture.screenshot();
    QVERIFY(dimmed(shown.pixel(150, 480), X11CaptureFixture::red));
    QVERIFY(dimmed(shown.pixel(1000, 400), X11CaptureFixture::green));
    // Each pixel is compared with its own earlier colour, so the check does not depend on what the
    // tray happens to show.
    for (int x = 1720; x < 1920; ++x)
        QVERIFY(dimmed(shown.pixel(x, 1064), QColor(before.pixel(x, 1064))));
    // Guides and the hint follow the pointer once it moves.
    QVERIFY(X11CaptureFixture::xdotool(
        {QStringLiteral("mousemove"), QStringLiteral("1000"), QStringLiteral("705")}));
    QTRY_COMPARE(view->cursorLocation(), std::optional<QPointF>(QPointF(1000, 705)));
    // The hint is looked for 16 to the right of the pointer and 18 below it: 1016 - 1000 and 723 -
    // 705.
    QTRY_VERIFY(hasTextIn(m_fixture.screenshot(), QRect(1016, 723, 200, 20)));
    m_fixture.keepScreenshot(QStringLiteral("area-hint"));

    // The stop at (400, 330) makes this a drag with more than one motion, so the selection has to
    // follow the latest point.
    QVERIFY(X11CaptureFixture::xdotool(
        {QStringLiteral("mousemove"), QStringLiteral("250"), QStringLiteral("250"),
         QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
         QStringLiteral("400"), QStringLiteral("330"), QStringLiteral("mousemove"),
         QStringLiteral("650"), QStringLiteral("450")}));
    // From (250, 250) to (650, 450) is 400 wide and 200 high.
    QTRY_COMPARE(view->currentSelection(), std::optional<QRectF>(QRectF(250, 250, 400, 200)));
    QCOMPARE(view->dragOrigin(), std::optional<QPointF>(QPointF(250, 250)));
    // The selection itself is clear of the dimming; its size is below its right edge.
    QTRY_COMPARE(m_fixture.screenshot().pixel(620, 270), X11CaptureFixture::red.rgb());
    // The rectangle starts 10 below the selection's bottom edge at 450 and ends at its right edge
    // at 650.
    QTRY_VERIFY(hasTextIn(m_fixture.screenshot(), QRect(560, 460, 90, 20)));
    m_fixture.keepScreenshot(QStringLiteral("area-drag"));

    QVERIFY(X11CaptureFixture::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    // The session goes and the cursor is restored without waiting for the image, which may arrive
    // later.
    QTRY_VERIFY(!m_fixture.manager->activeAreaSession());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(waiter.outcome(), 5000);
    QVERIFY2(waiter.outcome()->isSuccess(), qPrintable(waiter.outcome()->errorDescription()));
    const CaptureResult &result = *waiter.outcome()->result();
    QCOMPARE(result.captureType, CaptureType::area);
    // The application in front when the selection was made, not the one that drew the overlay.
    QCOMPARE(result.sourceAppName, QStringLiteral("capture_helper_windows"));
    QCOMPARE(result.image.size(), QSize(400, 200));
    // All of it the helper's red: neither our own window, which covered part of it, nor the
    // pointer, which rests at its corner, shows.
    QImage expected(400, 200, QImage::Format_ARGB32);
    // The comparison covers every pixel, so a trace of dimming, guides or size label would fail it
    // as well.
    expected.fill(X11CaptureFixture::red);
    QCOMPARE(result.image, expected);
    QTRY_VERIFY(m_fixture.ownWindow->isVisible());
    // Checked last, so that a second completion arriving in the meantime would be counted.
    QCOMPARE(waiter.calls(), 1);
}

// Each row holds the arguments for one xdotool call and the error it must end with.
void tst_AreaSelectionSession::gesturesThatEndWithoutAnImage_data()
{
    QTest::addColumn<QStringList>("gesture");
    QTest::addColumn<CaptureError::Code>("code");
    QTest::addRow("a click without dragging")
        << QStringList{"mousemove", "300", "300", "click", "1"}
        << CaptureError::Code::selectionTooSmall;
    // One short side is enough to refuse the selection: 303 - 300 is 3, although the height is
    // 100.
    QTest::addRow("a drag of 3 x 100 points")
        << QStringList{"mousemove", "300", "200", "mousedown", "1",
                       "mousemove", "303", "300", "mouseup",   "1"}
        << CaptureError::Code::selectionTooSmall;
    QTest::addRow("Escape") << QStringList{"key", "Escape"} << CaptureError::Code::cancelled;
    // The button comes up after Escape has ended the selection. That late release must not
    // complete the capture a second time.
    QTest::addRow("Escape during a drag")
        << QStringList{"mousemove", "300", "200", "mousedown", "1",       "mousemove",
                       "500",       "300", "key", "Escape",    "mouseup", "1"}
        << CaptureError::Code::cancelled;
    QTest::addRow("a right click") << QStringList{"click", "3"} << CaptureError::Code::cancelled;
}

void tst_AreaSelectionSession::gesturesThatEndWithoutAnImage()
{
    QFETCH(QStringList, gesture);
    QFETCH(CaptureError::Code, code);
    // Escape reaches whatever has the focus unless a selection is open.
    const auto escapeIsIntercepted = [] {
        // Same probe as for the A key above: true means that a filter swallowed Escape.
        QObject focus;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        return QCoreApplication::sendEvent(&focus, &escape);
    };
    CaptureWaiter waiter;
    // The session is deleted while the test still looks at it. QPointer turns null then, where a
    // plain pointer would dangle.
    QPointer<AreaSelectionSession> session = openSelection(waiter);
    QVERIFY(session);
    QVERIFY(X11CaptureFixture::xdotool(gesture));
    QTRY_COMPARE(waiter.errorCode(), code);
    QCOMPARE(waiter.calls(), 1);
    // By the time the error is delivered the manager must already be idle, so this is checked
    // without waiting.
    QVERIFY(!m_fixture.manager->isCapturing());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    // Deletion may come after the error, hence the wait. Only then can the Escape probe show that
    // no filter stayed behind.
    QTRY_VERIFY(!session);
    QVERIFY(!escapeIsIntercepted());
    QVERIFY(m_fixture.helperIsActive());
}

void tst_AreaSelectionSession::aSecondCaptureLeavesTheSelectionOnScreen()
{
    CaptureWaiter first;
    AreaSelectionSession *session = openSelection(first);
    QVERIFY(session);
    // Rounds 0, 1 and 2 try an area, a window and a full screen capture. Each has its own waiter,
    // so an answer from one round cannot count for the next.
    for (int kind = 0; kind < 3; ++kind) {
        CaptureWaiter second;
        if (kind == 0)
            m_fixture.manager->captureArea(second.completion());
        else if (kind == 1)
            m_fixture.manager->captureWindow(second.completion());
        else
            m_fixture.manager->captureFullScreen(second.completion());
        QTRY_COMPARE(second.errorCode(), CaptureError::Code::captureAlreadyInProgress);
    }
    QCOMPARE(m_fixture.manager->activeAreaSession(), session);
    QVERIFY(X11CaptureFixture::allPanelsExposed(panelsOf(session)));
    QVERIFY(dimmed(m_fixture.screenshot().pixel(150, 480), X11CaptureFixture::red));
    // And it still answers the user.
    QVERIFY(X11CaptureFixture::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    // The first waiter gets its own answer only now, so the three refusals did not use up its
    // completion.
    QTRY_COMPARE(first.errorCode(), CaptureError::Code::cancelled);
}

void tst_AreaSelectionSession::aDragStaysOnTheScreenItStartedOn()
{
    // Two screens side by side, each half of the display, the pointer on the right one.
    FakeScreens screens;
    screens.compositor = false;
    screens.addScreen(QRectF(0, 0, 960, 1080), 1.0, 1);
    screens.addScreen(QRectF(960, 0, 960, 1080), 1.0, 2);
    screens.pointer = QPointF(1500, 800);
    std::optional<AreaSelectionSession::Outcome> outcome;
    // The session keeps a callback that writes to outcome, so outcome is declared first and
    // outlives it.
    AreaSelectionSession session(
        screens, [&](const AreaSelectionSession::Outcome &delivered) { outcome = delivered; });
    session.showOverlays();
    const QList<AreaSelectionView *> views = session.panels();
    // The order of the panels is that of the screens: 0 is the left one, 1 the right one.
    QTRY_VERIFY(views.at(0)->isExposed() && views.at(1)->isExposed());

    // Hovering the left screen and then the right one: only the right shows the guides.
    QVERIFY(X11CaptureFixture::xdotool(
        {QStringLiteral("mousemove"), QStringLiteral("500"), QStringLiteral("500")}));
    QTRY_COMPARE(views.at(0)->cursorLocation(), std::optional<QPointF>(QPointF(500, 500)));
    QVERIFY(X11CaptureFixture::xdotool(
        {QStringLiteral("mousemove"), QStringLiteral("1100"), QStringLiteral("200")}));
    // Views report positions relative to their own screen: 1100 - 960 is 140.
    QTRY_COMPARE(views.at(1)->cursorLocation(), std::optional<QPointF>(QPointF(140, 200)));
    // Leaving the left screen must clear its position, or both screens would show guides.
    QCOMPARE(views.at(0)->cursorLocation(), std::nullopt);

    // Pressed on the right screen, dragged across onto the left one: clipped at the right
    // screen's left edge.
    QVERIFY(X11CaptureFixture::xdotool({QStringLiteral("mousedown"), QStringLiteral("1"),
                                        QStringLiteral("mousemove"), QStringLiteral("1000"),
                                        QStringLiteral("300"), QStringLiteral("mousemove"),
                                        QStringLiteral("800"), QStringLiteral("400")}));
    // The press is at (140, 200) on the right screen. The end, 800 - 960, would be -160 and is
    // held at 0, which leaves a rectangle from x 0 to 140 and y 200 to 400.
    QTRY_COMPARE(views.at(1)->currentSelection(), std::optional<QRectF>(QRectF(0, 200, 140, 200)));
    QCOMPARE(views.at(0)->currentSelection(), std::nullopt);
    QVERIFY(X11CaptureFixture::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QTRY_VERIFY(outcome);
    const auto &result = std::get<AreaSelectionResult>(*outcome);
    // The result is in the chosen screen's own points and not in those of the whole display, where
    // x would be 960, so it needs the display id to be complete.
    QCOMPARE(result.rectInDisplayPoints, QRectF(0, 200, 140, 200));
    QCOMPARE(result.displayID, std::optional<quint32>(2));
}

void tst_AreaSelectionSession::keepsTheKeyboardAfterTheHotkeyIsReleased()
{
    // The selection opens while the hotkey is still held, inside the grab the key's press
    // started; that grab ends with the key's release, the selection's own must not.
    CaptureWaiter waiter;
    RootHotkey hotkey([&] { m_fixture.manager->captureArea(waiter.completion()); });
    // Only the press is sent, so the key stays down while the selection opens.
    QVERIFY(X11CaptureFixture::xdotool({QStringLiteral("keydown"), QStringLiteral("F12")}));
    // The hotkey's callback is queued, so the session appears some time after the press.
    QTRY_VERIFY(m_fixture.manager->activeAreaSession());
    QVERIFY(QTest::qWaitFor([this] {
        return X11CaptureFixture::allPanelsExposed(
            panelsOf(m_fixture.manager->activeAreaSession()));
    }));
    QVERIFY(X11CaptureFixture::xdotool({QStringLiteral("keyup"), QStringLiteral("F12")}));
    QVERIFY(m_fixture.helperIsActive());
    // The helper still has the focus, so Escape can reach the selection only through a keyboard
    // grab of its own that outlived the hotkey's.
    QVERIFY(X11CaptureFixture::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_COMPARE(waiter.errorCode(), CaptureError::Code::cancelled);
}

void tst_AreaSelectionSession::withACompositorTheOverlayIsTranslucent()
{
    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), {});
    QVERIFY(compositor.waitForStarted());
    // The process has started before it takes over compositing, so the selection is opened only
    // when the screens report a compositor.
    QTRY_VERIFY(X11Screens::isCompositorRunning());
    CaptureWaiter waiter;
    AreaSelectionSession *session = openSelection(waiter);
    QVERIFY(session);
    // No still image this time: the screen itself shows through the dimming.
    QCOMPARE(session->panels().first()->format().alphaBufferSize(), 8);
    QTRY_VERIFY(dimmed(m_fixture.screenshot().pixel(150, 480), X11CaptureFixture::red));
    // What moves beneath the overlay shows, where a still image would not.
    const QPoint ownPosition = m_fixture.ownWindow->position();
    // At (1400, 600) our magenta window covers the point (1500, 700) sampled next.
    m_fixture.ownWindow->setPosition(1400, 600);
    QTRY_VERIFY(dimmed(m_fixture.screenshot().pixel(1500, 700), X11CaptureFixture::magenta));
    // The fixture's window is shared by the tests, so it goes back to where it was.
    m_fixture.ownWindow->setPosition(ownPosition);
    QVERIFY(X11CaptureFixture::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_COMPARE(waiter.errorCode(), CaptureError::Code::cancelled);
    compositor.terminate();
    QVERIFY(compositor.waitForFinished());
    // The wait makes sure that nothing run afterwards still finds a compositor.
    QTRY_VERIFY(!X11Screens::isCompositorRunning());
}

QTEST_MAIN(tst_AreaSelectionSession)
#include "tst_AreaSelectionSession.moc"
