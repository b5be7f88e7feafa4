// tessarine-test: display
// Captures on a screen of two pixels per point (QT_SCALE_FACTOR=2): windows and displays
// are listed in points, images come in pixels, and each maps exactly onto the server's own.
#include "CaptureWaiter.h"
#include "HelperWindows.h"
#include "TestSupport.h"
#include "fakes/FakeScreenCaptureAccess.h"
#include "fakes/FakeWorkspace.h"

#include "platform/screencapture/X11ScreenCapture.h"
#include "platform/screens/X11Screens.h"
#include "services/AreaSelectionSession.h"
#include "services/CaptureManager.h"

#include <QApplication>

// Runs the capture path at a scale factor of two, where a screen of 1920x1080 pixels is listed as
// 960x540 points. One test checks the geometry in points. The other sends a full screen, an area
// and a window capture through CaptureManager, and compares each image with the same rectangle cut
// from a capture of the whole screen. The scale must be set before the application object exists,
// so main() is written out here.
class tst_X11ScreenCaptureHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void displaysAndWindowsAreInPoints();
    void capturesArePointsTimesTwo_data();
    void capturesArePointsTimesTwo();

private:
    QImage serverImage();

    std::unique_ptr<HelperWindows> m_helper;
    X11ScreenCapture m_capture;
    X11Screens m_screens;
    FakeWorkspace m_workspace;
    FakeScreenCaptureAccess m_access;
};

void tst_X11ScreenCaptureHiDpi::initTestCase()
{
    TESSARINE_REQUIRE_X11();
    // The expected numbers in this file all assume this factor, so a session that ignores it stops
    // here.
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    // The helper scales the same way: it asks for its window in points.
    m_helper = std::make_unique<HelperWindows>(QList<HelperWindows::Window>{
        {QStringLiteral("Scaled"), QColor(0x30, 0x60, 0x90), QRect(100, 80, 300, 200)}});
    QVERIFY(m_helper->start());
}

// Every pixel of the screen, straight from the server.
QImage tst_X11ScreenCaptureHiDpi::serverImage()
{
    const auto listed = m_capture.shareableContent(false, true);
    const ShareableDisplay display = listed.value().displays.first();
    CaptureConfiguration configuration;
    // The display is listed as 960x540 points; asking for twice that gives one image pixel for
    // each pixel of the server.
    configuration.size = QSize(1920, 1080);
    return m_capture.captureImage(ContentFilter::display(display, {}), configuration).value();
}

void tst_X11ScreenCaptureHiDpi::displaysAndWindowsAreInPoints()
{
    const auto listed = m_capture.shareableContent(true, true);
    const ShareableContent &content = listed.value();
    QCOMPARE(content.displays.first().width, 960);
    QCOMPARE(content.displays.first().height, 540);
    const auto window =
        std::find_if(content.windows.cbegin(), content.windows.cend(),
                     [this](const ShareableWindow &w) { return w.windowID == m_helper->at(0).id; });
    QVERIFY(window != content.windows.cend());
    // The helper's own idea of its frame, in whole points; ours keeps the half points of
    // a decoration an odd number of pixels wide.
    const QRect helperFrame = m_helper->at(0).frame;
    // Rounding to whole points moves an edge by half a point at most: 97.5 becomes 97 or 98. A
    // width or height depends on two edges, so those may differ by a whole point.
    QVERIFY(std::abs(window->frame.x() - helperFrame.x()) <= 0.5);
    QVERIFY(std::abs(window->frame.y() - helperFrame.y()) <= 0.5);
    QVERIFY(std::abs(window->frame.width() - helperFrame.width()) <= 1);
    QVERIFY(std::abs(window->frame.height() - helperFrame.height()) <= 1);
    // Half points must survive the round trip: 97.5 points are pixel 195, and have to come back as
    // 97.5.
    QCOMPARE(X11Screens::nativeToPoints(X11Screens::pointsToNative(window->frame)), window->frame);
    QCOMPARE(m_screens.screens().first().frame, QRectF(0, 0, 960, 540));
    QCOMPARE(m_screens.screens().first().backingScaleFactor, 2.0);
}

void tst_X11ScreenCaptureHiDpi::capturesArePointsTimesTwo_data()
{
    QTest::addColumn<CaptureType>("type");
    QTest::addRow("full screen") << CaptureType::fullScreen;
    QTest::addRow("area") << CaptureType::area;
    QTest::addRow("window") << CaptureType::window;
}

// Each row starts a capture, finishes its selection session if it has one, and works out in pixels
// which part of the screen should come back.
void tst_X11ScreenCaptureHiDpi::capturesArePointsTimesTwo()
{
    QFETCH(CaptureType, type);
    CaptureManager manager(m_capture, m_screens, m_workspace, m_access);
    CaptureWaiter waiter;
    QRect expected;
    if (type == CaptureType::fullScreen) {
        manager.captureFullScreen(waiter.completion());
        expected = QRect(0, 0, 1920, 1080);
    } else if (type == CaptureType::area) {
        manager.captureArea(waiter.completion());
        // The session is used through a pointer on the next line, so it has to exist first.
        QVERIFY(manager.activeAreaSession());
        // 50.25 points are 100.5 pixels: 101.
        manager.activeAreaSession()->finish(AreaSelectionResult{
            QRectF(120, 100, 50.25, 30), m_screens.screens().first().displayID, 2.0});
        // The points doubled: 120 and 100 give 240 and 200, the width of 50.25 gives 100.5 and is
        // rounded up, and the height of 30 gives 60.
        expected = QRect(240, 200, 101, 60);
    } else {
        manager.captureWindow(waiter.completion());
        QVERIFY(manager.activeWindowSession());
        // Takes the frame from the listing and not from the helper, whose whole points may be off
        // by half a point, which is a pixel here.
        const auto listed = m_capture.shareableContent(true, true);
        QRectF frame;
        for (const ShareableWindow &window : listed.value().windows) {
            if (window.windowID == m_helper->at(0).id)
                frame = window.frame;
        }
        manager.activeWindowSession()->finish(m_helper->at(0).id);
        // Doubling turns half points into whole pixels, so int() cuts nothing off: 97.5 * 2 is
        // 195. If the window was not listed, the frame stays empty and the size comparison fails.
        expected = QRect(QPoint(int(frame.x() * 2), int(frame.y() * 2)),
                         QSize(int(frame.width() * 2), int(frame.height() * 2)));
    }
    // The outcome may arrive later through the completion, so the event loop has to run until it
    // is there.
    QTRY_VERIFY_WITH_TIMEOUT(waiter.outcome(), 5000);
    QVERIFY2(waiter.outcome()->isSuccess(), qPrintable(waiter.outcome()->errorDescription()));
    const QImage image = waiter.outcome()->result()->image;
    QCOMPARE(image.size(), expected.size());
    // The reference is captured after the result, so the screen must stay unchanged in between.
    QCOMPARE(image, serverImage().copy(expected));
}

int main(int argc, char **argv)
{
    // Qt reads this variable while the application object is being constructed; set any later, it
    // would have no effect on this process.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    tst_X11ScreenCaptureHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_X11ScreenCaptureHiDpi.moc"
