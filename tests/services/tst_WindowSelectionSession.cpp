// tessarine-test: display
// The window pick driven by real pointer and key events: the window under the pointer is
// highlighted on sight, follows the pointer and is captured with a click.
#include "X11CaptureFixture.h"
#include "fakes/FakeScreens.h"

#include "services/WindowHighlightView.h"
#include "services/WindowSelectionSession.h"

#include <QGuiApplication>

namespace {

// A QList of views does not convert to a QList of their base class, so the pointers are copied one
// by one. No session gives an empty list.
QList<SelectionOverlayPanel *> panelsOf(WindowSelectionSession *session)
{
    QList<SelectionOverlayPanel *> panels;
    if (session) {
        for (WindowHighlightView *view : session->panels())
            panels << view;
    }
    return panels;
}

// The arguments for xdotool, in coordinates of the whole screen.
QStringList moveTo(const QPoint &point)
{
    return {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())};
}

// The label expected for a helper window that has a title: its application, the title and the size
// of its frame.
QString labelOf(const QString &title, const QRect &frame)
{
    return QStringLiteral("capture_helper_windows: %1 (%2 × %3)")
        .arg(title)
        .arg(frame.width())
        .arg(frame.height());
}

} // namespace

// The fixture supplies helper windows, a capture manager and real input through xdotool. init()
// puts the pointer on the red window, openPick() starts a pick and waits for its overlays, and
// cleanup() ends a pick that a failed test left open. Two tests do without the manager: one checks
// the label by itself, the other runs a session over fake screens.
class tst_WindowSelectionSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void highlightsTheWindowUnderThePointerAndPicksIt();
    void picksEndWithoutAnImage_data();
    void picksEndWithoutAnImage();
    void labelNamesTheWindow_data();
    void labelNamesTheWindow();
    void aWindowOverTwoScreensIsHighlightedOnBoth();

private:
    WindowSelectionSession *openPick(const CaptureWaiter &waiter);

    X11CaptureFixture m_fixture;
};

void tst_WindowSelectionSession::initTestCase()
{
    TESSARINE_REQUIRE_X11();
    QVERIFY(m_fixture.start());
}

// Runs before each row too, so a row that moved the pointer away does not affect the next. Escape
// and the right click therefore happen with a window under the pointer.
void tst_WindowSelectionSession::init()
{
    // Over the red window's client area, below its title.
    QVERIFY(X11CaptureFixture::xdotool(moveTo(m_fixture.helper->at(0).frame.center())));
    QVERIFY(m_fixture.activateHelper());
}

// Also runs after a failed test. An open pick would keep the manager capturing and spoil the next
// test, so it is cancelled here and the wait makes sure that it has ended.
void tst_WindowSelectionSession::cleanup()
{
    if (WindowSelectionSession *session = m_fixture.manager->activeWindowSession())
        session->finish(CaptureError(CaptureError::Code::cancelled));
    QTRY_VERIFY(!m_fixture.manager->isCapturing());
}

// Returns nullptr when no session was opened or its overlays did not appear in time; callers check
// for that. Input sent before the overlays are exposed could miss them.
WindowSelectionSession *tst_WindowSelectionSession::openPick(const CaptureWaiter &waiter)
{
    m_fixture.manager->captureWindow(waiter.completion());
    WindowSelectionSession *session = m_fixture.manager->activeWindowSession();
    if (!session ||
        !QTest::qWaitFor([&] { return X11CaptureFixture::allPanelsExposed(panelsOf(session)); }))
        return nullptr;
    return session;
}

void tst_WindowSelectionSession::highlightsTheWindowUnderThePointerAndPicksIt()
{
    const QRect red = m_fixture.helper->at(0).frame;
    const QRect green = m_fixture.helper->at(1).frame;
    CaptureWaiter waiter;
    WindowSelectionSession *session = openPick(waiter);
    QVERIFY(session);
    WindowHighlightView *view = session->panels().first();
    // The pick sets the cursor for the whole application; the end of this test checks that it is
    // taken back.
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    // Opening the overlay must not take the activation away from the helper.
    QVERIFY(m_fixture.helperIsActive());

    // Highlighted before the pointer moves, our own window (on top, but not a candidate)
    // notwithstanding.
    QCOMPARE(session->hoveredWindow()->windowID, m_fixture.helper->at(0).id);
    QCOMPARE(view->highlightedRect(), std::optional<QRectF>(QRectF(red)));
    QCOMPARE(view->badgeText(), std::optional<QString>(labelOf(QStringLiteral("Red Helper"), red)));

    QVERIFY(X11CaptureFixture::xdotool(moveTo(green.center())));
    // The move arrives through the X server, so this has to wait. The badge is then compared
    // without waiting, as it must change together with the outline.
    QTRY_COMPARE(view->highlightedRect(), std::optional<QRectF>(QRectF(green)));
    QCOMPARE(view->badgeText(),
             std::optional<QString>(labelOf(QStringLiteral("Green Helper"), green)));
    // The outline is drawn over the window's edge; the badge sits centred on it.
    QTRY_VERIFY(m_fixture.screenshot().pixel(green.left() + 1, green.center().y() - 40) !=
                X11CaptureFixture::green.rgb());
    // The badge's dark ground, just above its line of text (a glyph may cross the centre).
    QVERIFY(qGray(m_fixture.screenshot().pixel(green.center() - QPoint(0, 9))) < 60);
    m_fixture.keepScreenshot(QStringLiteral("window-pick"));

    QVERIFY(X11CaptureFixture::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    // The image is delivered some time after the click, hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(waiter.outcome(), 5000);
    QVERIFY2(waiter.outcome()->isSuccess(), qPrintable(waiter.outcome()->errorDescription()));
    const CaptureResult &result = *waiter.outcome()->result();
    QCOMPARE(result.captureType, CaptureType::window);
    QCOMPARE(result.sourceAppName, QStringLiteral("capture_helper_windows"));
    QCOMPARE(result.sourceAppBundleID,
             std::optional<QString>(QStringLiteral("capture_helper_windows")));
    // The whole frame is captured, at one pixel per point.
    QCOMPARE(result.image.size(), green.size());
    // The client area is the helper's green to the last pixel, without the pointer resting
    // on it, and without the highlight.
    const QRect client = QRect(QPoint(0, 0), green.size()).adjusted(10, 30, -10, -10);
    // Leaves out 30 pixels at the top and 10 at the other sides, so that the title and the border
    // do not take part in the comparison.
    const QImage inside = result.image.copy(client);
    // QImage compares the format as well as the pixels, so the captured image has to be ARGB32
    // too.
    QImage expected(inside.size(), QImage::Format_ARGB32);
    expected.fill(X11CaptureFixture::green);
    QCOMPARE(inside, expected);
    // Checked without waiting: by the time the outcome is delivered, the manager must have let go
    // of the session and the cursor.
    QVERIFY(!m_fixture.manager->activeWindowSession());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

// The first row moves to a spot clear of the helper's windows before it clicks. The other two
// leave the pointer on the red window, so they cancel although a window is highlighted.
void tst_WindowSelectionSession::picksEndWithoutAnImage_data()
{
    QTest::addColumn<QStringList>("gesture");
    QTest::addRow("a click where no window is")
        << QStringList{"mousemove", "1500", "700", "click", "1"};
    QTest::addRow("Escape") << QStringList{"key", "Escape"};
    QTest::addRow("a right click") << QStringList{"click", "3"};
}

void tst_WindowSelectionSession::picksEndWithoutAnImage()
{
    QFETCH(QStringList, gesture);
    CaptureWaiter waiter;
    // A QPointer turns null when the session is destroyed, which is how the test sees that a
    // finished pick is not kept alive. That may happen after the outcome is delivered, so the
    // check below waits.
    QPointer<WindowSelectionSession> session = openPick(waiter);
    QVERIFY(session);
    QVERIFY(X11CaptureFixture::xdotool(gesture));
    QTRY_COMPARE(waiter.errorCode(), CaptureError::Code::cancelled);
    QCOMPARE(waiter.calls(), 1);
    QVERIFY(!m_fixture.manager->isCapturing());
    QTRY_VERIFY(!session);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

// The label joins the owner's name, the title and the size. Without a title worth showing it ends
// in a hint instead, and without an owner "Window" takes the name's place.
void tst_WindowSelectionSession::labelNamesTheWindow_data()
{
    QTest::addColumn<std::optional<QString>>("title");
    QTest::addColumn<bool>("owned");
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<QString>("label");
    // The size is cut to whole points, not rounded: 812.7 becomes 812, where rounding would give
    // 813.
    const QRectF frame(10, 10, 812.7, 640.2);
    QTest::addRow("titled, whole points")
        << std::optional<QString>(QStringLiteral(" Shopping list\n")) << true << frame
        << QStringLiteral("Notes: Shopping list (812 × 640)");
    // The title is trimmed before it is judged, so spaces alone count as no title.
    QTest::addRow("a title of spaces only")
        << std::optional<QString>(QStringLiteral("   ")) << true << QRectF(0, 0, 920, 436)
        << QStringLiteral("Notes (920 × 436) — Click to capture");
    QTest::addRow("no title") << std::optional<QString>() << true << QRectF(0, 0, 920, 436)
                              << QStringLiteral("Notes (920 × 436) — Click to capture");
    QTest::addRow("no owner") << std::optional<QString>(QStringLiteral("Untitled")) << false
                              << QRectF(0, 0, 100, 50)
                              << QStringLiteral("Window: Untitled (100 × 50)");
}

void tst_WindowSelectionSession::labelNamesTheWindow()
{
    QFETCH(std::optional<QString>, title);
    QFETCH(bool, owned);
    QFETCH(QRectF, frame);
    QFETCH(QString, label);
    ShareableWindow window;
    window.frame = frame;
    window.title = title;
    if (owned)
        window.owningApplication =
            ShareableApplication{QStringLiteral("org.example.notes"), QStringLiteral("Notes"), 12};
    QCOMPARE(WindowSelectionSession::label(window), label);
}

// Builds the session directly over two fake screens side by side, so it needs neither the manager
// nor the helper's windows.
void tst_WindowSelectionSession::aWindowOverTwoScreensIsHighlightedOnBoth()
{
    FakeScreens screens;
    screens.addScreen(QRectF(0, 0, 960, 1080), 1.0, 1);
    screens.addScreen(QRectF(960, 0, 960, 1080), 1.0, 2);
    ShareableWindow spanning;
    spanning.windowID = 1;
    // Reaches from x = 800 to 1200 across the border at 960: 160 points lie on the first screen
    // and 240 on the second. Each view gets its part in its own coordinates, so the second part
    // starts at x = 0.
    spanning.frame = QRectF(800, 100, 400, 300);
    spanning.title = QStringLiteral("Wide");
    ShareableWindow beneath = spanning;
    beneath.windowID = 2;
    // Lies wholly within the first window, so the pointer at (900, 200) is over both and only
    // their order in the list can decide.
    beneath.frame = QRectF(850, 150, 100, 100);
    std::optional<WindowSelectionSession::Outcome> outcome;
    WindowSelectionSession session(
        {spanning, beneath}, screens,
        [&](const WindowSelectionSession::Outcome &delivered) { outcome = delivered; });
    // Over both candidates: the one listed first wins.
    screens.pointer = QPointF(900, 200);
    // The pointer is set beforehand, because showing the overlays already picks the window under
    // it.
    session.showOverlays();
    QCOMPARE(session.hoveredWindow()->windowID, 1u);
    const QList<WindowHighlightView *> views = session.panels();
    QCOMPARE(views.size(), 2);
    QCOMPARE(views.at(0)->highlightedRect(), std::optional<QRectF>(QRectF(800, 100, 160, 300)));
    QCOMPARE(views.at(1)->highlightedRect(), std::optional<QRectF>(QRectF(0, 100, 240, 300)));
    // Each badge names the whole window.
    QCOMPARE(views.at(0)->badgeText(),
             std::optional<QString>(QStringLiteral("Window: Wide (400 × 300)")));
    QCOMPARE(views.at(1)->badgeText(), views.at(0)->badgeText());

    screens.pointer = QPointF(100, 900);
    // Moving the fake pointer sends no event, so the session is told to look again.
    session.updateHover();
    QVERIFY(!session.hoveredWindow());
    QCOMPARE(views.at(0)->highlightedRect(), std::nullopt);
    QCOMPARE(views.at(1)->badgeText(), std::nullopt);
    // A click with nothing highlighted cancels, once.
    views.at(1)->onClick();
    // The second click reaches a session that has already finished and must leave it cancelled.
    views.at(0)->onClick();
    QVERIFY(outcome);
    QCOMPARE(std::get<CaptureError>(*outcome).code(), CaptureError::Code::cancelled);
    QVERIFY(session.isFinished());
}

QTEST_MAIN(tst_WindowSelectionSession)
#include "tst_WindowSelectionSession.moc"
