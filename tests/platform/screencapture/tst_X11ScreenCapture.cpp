// tessarine-test: display
// Real captures from the X server: another application's windows with known colours, one
// window of our own that must never show, and the pointer that must never show either.
#include "HelperWindows.h"
#include "TestSupport.h"
#include "TestWindow.h"

#include "platform/screencapture/X11ScreenCapture.h"
#include "platform/screens/X11Screens.h"
#include "services/CaptureManager.h"

#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include <memory>

namespace {

// Checks screen capture against a live X server by comparing pixels whose colours are known
// beforehand. A helper process puts up windows in solid colours, and this process adds a magenta
// one over the red. Each test lists the screen's content, captures the display, an area or a
// window, and tests rectangles of the image for one colour. Hiding and drawing take effect with a
// delay, so checks that follow such a change poll until the colour appears. The tests share one
// capture object, and every hide needs its own restore before the next test runs.
const QColor red(0xd0, 0x20, 0x20);
const QColor green(0x20, 0xb0, 0x40);
const QColor blue(0x20, 0x40, 0xd0);
const QColor magenta(0xff, 0x00, 0xff);
const QRectF wholeScreen(0, 0, 1920, 1080);

// The result points into content, so it lives no longer than the list it was found in. With a
// temporary list it may only be tested or copied within the same statement.
const ShareableWindow *findWindow(const ShareableContent &content, quint32 id)
{
    for (const ShareableWindow &window : content.windows) {
        if (window.windowID == id)
            return &window;
    }
    return nullptr;
}

// The position is the stacking order, with 0 frontmost. A missing window gives -1, which compares
// as lying in front of everything, so a caller that tests "less than" must rule it out first.
qsizetype indexOf(const ShareableContent &content, quint32 id)
{
    for (qsizetype i = 0; i < content.windows.size(); ++i) {
        if (content.windows.at(i).windowID == id)
            return i;
    }
    return -1;
}

// Every pixel of rect in image has the colour.
bool filledWith(const QImage &image, const QRect &rect, const QColor &colour)
{
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=. An
    // empty rectangle has no pixels and passes, so callers must hand in one that still has an area
    // after trimming and intersecting.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            // QColor::rgb() has full alpha, so a pixel of the right shade that is not opaque fails
            // as well.
            if (image.pixel(x, y) != colour.rgb())
                return false;
        }
    }
    return true;
}

} // namespace

class tst_X11ScreenCapture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void listsDisplaysAndTheScreensMatchThem();
    void listsTheHelpersWindowsFrontToBack();
    void aTitleInWmNameAloneIsRead();
    void candidatesLeaveOutSmallDocksAndOwnWindows();
    void fullScreenShowsOtherWindowsButNeitherOursNorThePointer();
    void areaIsExactlyThosePixelsOfTheScreen();
    void areaPartlyOffTheScreenIsClipped();
    void windowFromTheScreenWithoutACompositor();
    void windowFromItsOwnPixmapWithACompositor();
    void ownWindowsComeBackAfterwards();
    void onlyWindowsInTheRegionAreHidden();

private:
    ShareableContent content();
    QImage capture(const ContentFilter &filter, const CaptureConfiguration &configuration);
    QImage captureDisplay();

    // Runs as a process of its own, so its windows count as another application's and stay on the
    // screen when ours are hidden.
    std::unique_ptr<HelperWindows> m_helper;
    std::unique_ptr<TestWindow> m_ownWindow;
    // Shared by all tests, and so is its state of hidden windows: a hide left without its restore
    // would carry over into the tests after it.
    X11ScreenCapture m_capture;
};

void tst_X11ScreenCapture::initTestCase()
{
    TESSARINE_REQUIRE_X11();
    // The tests address these by index, and their order is also the expected stacking, the last
    // one on top. The rectangles lie apart, so none of them covers another's colour.
    m_helper = std::make_unique<HelperWindows>(QList<HelperWindows::Window>{
        {QStringLiteral("Red Helper"), red, QRect(100, 120, 400, 300)},
        {QStringLiteral("Green Helper"), green, QRect(700, 150, 300, 200)},
        {QStringLiteral("Tiny Helper"), blue, QRect(1300, 150, 30, 30)},
        {QStringLiteral("Café Notes"), green, QRect(1400, 600, 300, 200), true}});
    QVERIFY(m_helper->start());
    // Ours overlaps the red window, so that a capture that shows it is caught.
    m_ownWindow = std::make_unique<TestWindow>(magenta, QRect(150, 200, 200, 150),
                                               QStringLiteral("Own Window"));
    m_ownWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_ownWindow.get()));
    // Being exposed does not mean that the listing has the window yet, so this polls. The
    // temporary list is still alive while the pointer into it is tested.
    QTRY_VERIFY(findWindow(content(), quint32(m_ownWindow->winId())));
    // Parks the pointer in a spot that no test checks for a colour.
    QCursor::setPos(1700, 900);
}

// Qt Test calls this even when initTestCase stopped early. Resetting an empty pointer does
// nothing, so that case needs no check.
void tst_X11ScreenCapture::cleanupTestCase()
{
    m_ownWindow.reset();
    m_helper.reset();
}

// An error becomes an empty list and a warning in the log. Callers that poll can then simply try
// again, and the others fail on the missing entry.
ShareableContent tst_X11ScreenCapture::content()
{
    auto listed = m_capture.shareableContent(true, true);
    if (!listed) {
        qWarning() << listed.error().description();
        return {};
    }
    return std::move(listed).value();
}

// A failure gives a null image after logging the reason, so tests compare plain images and need
// not unpack a result each time.
QImage tst_X11ScreenCapture::capture(const ContentFilter &filter,
                                     const CaptureConfiguration &configuration)
{
    auto image = m_capture.captureImage(filter, configuration);
    if (!image) {
        qWarning() << image.error().description();
        return {};
    }
    return std::move(image).value();
}

// Captures the first display whole, with no windows excluded by the filter. Our own window
// therefore shows in the image unless hideOwnWindows() has taken it away before.
QImage tst_X11ScreenCapture::captureDisplay()
{
    const ShareableContent listed = content();
    if (listed.displays.isEmpty())
        return {};
    const ShareableDisplay display = listed.displays.first();
    CaptureConfiguration configuration;
    // As many pixels as the display has points, so screen coordinates can be used directly as
    // image coordinates.
    configuration.size = QSize(display.width, display.height);
    return capture(ContentFilter::display(display, {}), configuration);
}

// Needs a server with exactly one screen of 1920x1080. The two classes ask the server separately,
// and their display IDs must agree for a screen to be matched to its capture source.
void tst_X11ScreenCapture::listsDisplaysAndTheScreensMatchThem()
{
    const ShareableContent listed = content();
    QCOMPARE(listed.displays.size(), 1);
    QCOMPARE(listed.displays.first().width, 1920);
    QCOMPARE(listed.displays.first().height, 1080);
    const QList<ScreenDescription> screens = X11Screens().screens();
    QCOMPARE(screens.size(), 1);
    QCOMPARE(screens.first().displayID, std::optional<quint32>(listed.displays.first().displayID));
    QCOMPARE(screens.first().frame, QRectF(0, 0, 1920, 1080));
}

void tst_X11ScreenCapture::listsTheHelpersWindowsFrontToBack()
{
    const ShareableContent listed = content();
    // Only the first three; the fourth, with its title in WM_NAME alone, has a test of its own.
    for (qsizetype i = 0; i < 3; ++i) {
        const HelperWindows::Window &expected = m_helper->at(i);
        const ShareableWindow *window = findWindow(listed, expected.id);
        QVERIFY2(window, qPrintable(expected.title));
        QCOMPARE(window->title, std::optional<QString>(expected.title));
        QCOMPARE(window->frame, QRectF(expected.frame));
        // The frame includes the decorations around the size the window asked for.
        QVERIFY(window->frame.width() >= expected.requested.width());
        // Strictly taller because of the title bar, while the width may stay equal when the
        // decoration has no side borders.
        QVERIFY(window->frame.height() > expected.requested.height());
        QVERIFY(window->isOnScreen);
        QCOMPARE(window->windowLayer, int(ShareableWindow::normalLayer));
        QVERIFY(window->owningApplication);
        QCOMPARE(window->owningApplication->applicationName,
                 QStringLiteral("capture_helper_windows"));
        QCOMPARE(window->owningApplication->bundleIdentifier,
                 QStringLiteral("capture_helper_windows"));
        QCOMPARE(window->owningApplication->processId, m_helper->processId());
    }
    // Mapped one after the other, each on top of the last; ours came last of all.
    const qsizetype own = indexOf(listed, quint32(m_ownWindow->winId()));
    // Without this, an index of -1 would satisfy the next comparison. The helper's windows need no
    // such check: each is the right-hand side of a comparison that -1 would fail.
    QVERIFY(own >= 0);
    QVERIFY(own < indexOf(listed, m_helper->at(2).id));
    QVERIFY(indexOf(listed, m_helper->at(2).id) < indexOf(listed, m_helper->at(1).id));
    QVERIFY(indexOf(listed, m_helper->at(1).id) < indexOf(listed, m_helper->at(0).id));

    const auto helperApplications =
        std::count_if(listed.applications.cbegin(), listed.applications.cend(),
                      [this](const ShareableApplication &application) {
                          return application.processId == m_helper->processId();
                      });
    // Four windows from one process must still give a single application entry.
    QCOMPARE(helperApplications, 1);
    // The tray is a dock: listed, on a layer of its own.
    const auto dock = std::find_if(listed.windows.cbegin(), listed.windows.cend(),
                                   [](const ShareableWindow &window) {
                                       return window.windowLayer == ShareableWindow::dockLayer;
                                   });
    // Holds only in a session where a dock such as a tray is running.
    QVERIFY(dock != listed.windows.cend());
}

void tst_X11ScreenCapture::aTitleInWmNameAloneIsRead()
{
    // As xterm titles itself: no _NET_WM_NAME, WM_NAME in Latin-1.
    const ShareableContent listed = content();
    const ShareableWindow *window = findWindow(listed, m_helper->at(3).id);
    QVERIFY(window);
    QCOMPARE(window->title, std::optional<QString>(QStringLiteral("Café Notes")));
}

void tst_X11ScreenCapture::candidatesLeaveOutSmallDocksAndOwnWindows()
{
    const ShareableContent listed = content();
    // The candidate filter recognises our windows by this identifier, which here is the name of
    // the test program.
    const std::optional<QString> own = m_capture.ownBundleIdentifier();
    QCOMPARE(own, std::optional<QString>(QStringLiteral("tst_X11ScreenCapture")));
    QList<quint32> candidates;
    for (const ShareableWindow &window : CaptureManager::candidateWindows(listed, own))
        candidates << window.windowID;
    QVERIFY(candidates.contains(m_helper->at(0).id));
    QVERIFY(candidates.contains(m_helper->at(1).id));
    // Decorated, the tiny window is still narrower than 40 points.
    QVERIFY(findWindow(listed, m_helper->at(2).id)->frame.width() < 40);
    QVERIFY(!candidates.contains(m_helper->at(2).id));
    QVERIFY(!candidates.contains(quint32(m_ownWindow->winId())));
    for (const ShareableWindow &window : listed.windows) {
        if (window.windowLayer != ShareableWindow::normalLayer)
            QVERIFY(!candidates.contains(window.windowID));
    }
}

// Captures once with our window showing, then hides it, moves the pointer onto the green window
// and captures again. In the second image both helper windows must be one unbroken colour.
void tst_X11ScreenCapture::fullScreenShowsOtherWindowsButNeitherOursNorThePointer()
{
    const QRect own = m_ownWindow->geometry();
    // Right below the window title, well inside each client area.
    const QRect redInside = m_helper->at(0).frame.adjusted(20, 40, -20, -20);
    const QRect greenInside = m_helper->at(1).frame.adjusted(20, 40, -20, -20);

    QImage before = captureDisplay();
    QCOMPARE(before.size(), QSize(1920, 1080));
    QCOMPARE(before.format(), QImage::Format_ARGB32);
    // Proves that our window is in the picture to begin with; otherwise its absence later would
    // show nothing.
    QVERIFY(filledWith(before, own.adjusted(10, 10, -10, -10), magenta));

    m_capture.hideOwnWindows(wholeScreen);
    // Once our window is off the screen, the red window beneath repaints.
    QTRY_VERIFY(filledWith(captureDisplay(), own.intersected(redInside), red));
    QCursor::setPos(greenInside.center());
    // The server moves the pointer in its own time. Capturing earlier could miss it over the green
    // area and pass for the wrong reason.
    QTRY_COMPARE(QCursor::pos(), greenInside.center());
    const QImage image = captureDisplay();
    // Restored ahead of the checks below, because a failing check returns at once and would leave
    // the window hidden.
    m_capture.restoreOwnWindows();

    QVERIFY(filledWith(image, redInside, red));
    QVERIFY(filledWith(image, greenInside, green));
    // Every pixel is opaque.
    QCOMPARE(image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32),
             image);
    QCursor::setPos(1700, 900);
}

void tst_X11ScreenCapture::areaIsExactlyThosePixelsOfTheScreen()
{
    const ShareableContent listed = content();
    // Starts 50 pixels left of the green window and 30 above it, so the window must appear at
    // (50,30) in the image. A capture that ignored the offset would put it elsewhere.
    const QRect area(m_helper->at(1).frame.left() - 50, m_helper->at(1).frame.top() - 30, 420, 260);
    CaptureConfiguration configuration;
    configuration.sourceRect = QRectF(area);
    configuration.size = area.size();
    const QImage image =
        capture(ContentFilter::display(listed.displays.first(), {}), configuration);
    const QImage screen = captureDisplay();
    QCOMPARE(image.size(), area.size());
    // Two separate captures are compared, so nothing on the screen may change between them.
    QCOMPARE(image, screen.copy(area));
    QVERIFY(filledWith(
        image, QRect(QPoint(50, 30), m_helper->at(1).frame.size()).adjusted(20, 40, -20, -20),
        green));
}

void tst_X11ScreenCapture::areaPartlyOffTheScreenIsClipped()
{
    const ShareableContent listed = content();
    CaptureConfiguration configuration;
    // Reaches to (2100,1200) on a screen of 1920x1080, which leaves 1920 - 1800 = 120 by 1080 -
    // 1000 = 80 pixels.
    configuration.sourceRect = QRectF(1800, 1000, 300, 200);
    configuration.size = QSize(120, 80);
    const QImage image =
        capture(ContentFilter::display(listed.displays.first(), {}), configuration);
    QCOMPARE(image.size(), QSize(120, 80));
    QCOMPARE(image, captureDisplay().copy(1800, 1000, 120, 80));
}

void tst_X11ScreenCapture::windowFromTheScreenWithoutACompositor()
{
    // The test rests on this. It runs before the one that starts a compositor, as Qt Test calls
    // the slots in the order of their declaration.
    QVERIFY(!X11Screens::isCompositorRunning());
    // Copied in the same statement, since the list it points into is gone at the end of it.
    const ShareableWindow window = *findWindow(content(), m_helper->at(0).id);
    CaptureConfiguration configuration;
    configuration.size = window.frame.size().toSize();
    m_capture.hideOwnWindows(wholeScreen);
    // The window's pixels come from the screen here, so ours must be gone and the red repainted
    // before the capture.
    QTRY_VERIFY(filledWith(captureDisplay(), m_ownWindow->geometry(), red));
    const QImage image = capture(ContentFilter::desktopIndependentWindow(window), configuration);
    const QImage screen = captureDisplay();
    m_capture.restoreOwnWindows();
    QCOMPARE(image.size(), m_helper->at(0).frame.size());
    QCOMPARE(image, screen.copy(m_helper->at(0).frame));
}

// With a compositor running, a window's content can be read even where another covers it. Our
// window is left in place on purpose, and the covered part must still come out red.
void tst_X11ScreenCapture::windowFromItsOwnPixmapWithACompositor()
{
    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), {});
    QVERIFY(compositor.waitForStarted());
    QTRY_VERIFY(X11Screens::isCompositorRunning());
    const ShareableWindow window = *findWindow(content(), m_helper->at(0).id);
    const QSize size = window.frame.size().toSize();
    CaptureConfiguration configuration;
    configuration.size = size;
    // Our window still covers part of it; the window's own pixmap knows nothing of that.
    const QRect covered = m_ownWindow->geometry().translated(-window.frame.topLeft().toPoint());
    const QRect client = QRect(QPoint(0, 0), size).adjusted(20, 40, -20, -20);
    QImage image;
    // The pixmap may not be drawn yet when the compositor has just started, so each try captures
    // afresh. The comma expression keeps the last image for the size check, and the outer
    // parentheses make it one macro argument.
    QTRY_VERIFY((image = capture(ContentFilter::desktopIndependentWindow(window), configuration),
                 filledWith(image, covered.intersected(client), red)));
    QCOMPARE(image.size(), size);
    compositor.terminate();
    QVERIFY(compositor.waitForFinished());
    // Waits until the compositor is seen to be gone, so that the following tests run without one
    // again.
    QTRY_VERIFY(!X11Screens::isCompositorRunning());
}

// Hiding is counted: after two hides, the first restore must leave the window hidden and only the
// second brings it back.
void tst_X11ScreenCapture::ownWindowsComeBackAfterwards()
{
    const QRect own = m_ownWindow->geometry().adjusted(10, 10, -10, -10);
    const QRect redInside = m_helper->at(0).frame.adjusted(20, 40, -20, -20);
    m_capture.hideOwnWindows(wholeScreen);
    m_capture.hideOwnWindows(wholeScreen);
    QTRY_VERIFY(filledWith(captureDisplay(), own.intersected(redInside), red));
    // Put back, a window's pixels return at once: still red means still hidden.
    m_capture.restoreOwnWindows();
    QVERIFY(filledWith(captureDisplay(), own.intersected(redInside), red));
    m_capture.restoreOwnWindows();
    QTRY_VERIFY(filledWith(captureDisplay(), own, magenta));
    // Taken off the screen's drawing only: Qt and the window manager saw nothing change.
    QVERIFY(m_ownWindow->isVisible());
}

void tst_X11ScreenCapture::onlyWindowsInTheRegionAreHidden()
{
    // A second window of ours over the green one, outside the region.
    TestWindow outside(blue, QRect(750, 220, 150, 100), QStringLiteral("Outside"));
    outside.show();
    QVERIFY(QTest::qWaitForWindowExposed(&outside));
    QTRY_VERIFY(filledWith(captureDisplay(), outside.geometry().adjusted(5, 5, -5, -5), blue));
    const QRect own = m_ownWindow->geometry();
    const QRect redInside = m_helper->at(0).frame.adjusted(20, 40, -20, -20);
    // The region touches only the top left corner of our window, 50x50 of its 200x150, yet the
    // whole window must go. The blue window starts at x = 750, far outside it, and must stay.
    m_capture.hideOwnWindows(QRectF(own.topLeft(), QSizeF(50, 50)));
    QTRY_VERIFY(filledWith(captureDisplay(), own.intersected(redInside), red));
    QVERIFY(filledWith(captureDisplay(), outside.geometry().adjusted(5, 5, -5, -5), blue));
    m_capture.restoreOwnWindows();
}

QTEST_MAIN(tst_X11ScreenCapture)
#include "tst_X11ScreenCapture.moc"
