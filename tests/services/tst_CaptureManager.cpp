// The order of a capture's checks, pauses and errors, the sizes it asks for and the
// application it names, against fake screens and a fake screen-capture service.
#include "CaptureWaiter.h"
#include "TestSupport.h"
#include "fakes/FakeScreenCapture.h"
#include "fakes/FakeScreenCaptureAccess.h"
#include "fakes/FakeScreens.h"
#include "fakes/FakeWorkspace.h"

#include "services/AreaSelectionSession.h"
#include "services/CaptureManager.h"
#include "services/WindowSelectionSession.h"

#include <QSignalSpy>

#include <memory>

namespace {

ShareableApplication application(const QString &bundleID, const QString &name, qint64 pid)
{
    return ShareableApplication{bundleID, name, pid};
}

// The defaults describe an ordinary visible window without an owner, so a test spells out only the
// property it is about.
ShareableWindow window(quint32 id, const QRectF &frame,
                       std::optional<ShareableApplication> owner = std::nullopt,
                       int layer = ShareableWindow::normalLayer, bool onScreen = true)
{
    ShareableWindow w;
    w.windowID = id;
    w.frame = frame;
    w.isOnScreen = onScreen;
    w.windowLayer = layer;
    w.title = QStringLiteral("Window %1").arg(id);
    w.owningApplication = owner;
    return w;
}

// Has the same bundle identifier and process id as the Editor entry that init() lists among the
// shareable applications.
const ApplicationInfo editor{QStringLiteral("Editor"), QStringLiteral("org.example.editor"), 4242};

} // namespace

// Each test drives a real CaptureManager over the fixture's fakes. The user's part is played by
// calling finish() on the open selection session, and results arrive through a CaptureWaiter,
// mostly after the event loop has run, hence the QTRY macros.
class tst_CaptureManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aSecondRequestIsRefusedWhileASelectionIsOpen_data();
    void aSecondRequestIsRefusedWhileASelectionIsOpen();
    void withoutPermissionNothingStarts_data();
    void withoutPermissionNothingStarts();

    void fullScreenCapturesTheScreenUnderThePointer_data();
    void fullScreenCapturesTheScreenUnderThePointer();
    void fullScreenWithoutScreensFindsNoDisplay();
    void failuresOfTheServiceReachTheCaller_data();
    void failuresOfTheServiceReachTheCaller();

    void areaIsClippedAndScaled_data();
    void areaIsClippedAndScaled();
    void areaSelectionErrorsEndTheCapture_data();
    void areaSelectionErrorsEndTheCapture();

    void windowCandidatesAreFiltered();
    void withoutCandidatesNoOverlayIsShown();
    void windowPickCapturesAtTheScaleOfItsCentre();
    void aPickedWindowIsAttributedToItsOwner();
    void aWindowNoLongerListedIsNotFound();

    void sourceIsTheLastOtherApplication();
    void scaleForWindowFrameFallsBack();
    void destroyingTheManagerEndsACaptureOnce();

private:
    std::unique_ptr<CaptureManager> makeManager();

    // The manager works on these very objects, not on copies: tests change them after it is built,
    // and it sees the change.
    FakeScreenCapture m_capture;
    FakeScreens m_screens;
    FakeWorkspace m_workspace;
    FakeScreenCaptureAccess m_access;
    // Declared after the fakes so that it is destroyed before them, since it still uses them while
    // it lives.
    std::unique_ptr<CaptureManager> m_manager;
};

void tst_CaptureManager::init()
{
    // Assigned in place, which clears recorded requests and injected errors. No manager is alive
    // at this point, because cleanup() has already destroyed the last one.
    m_capture = FakeScreenCapture();
    m_screens = FakeScreens();
    // Two screens side by side: x from 0 to 1440 at 2x, then from 1440 to 3360 at 1x. The last
    // argument is the display identifier, which must match an entry in the displays listed below
    // for a capture to find it.
    m_screens.addScreen(QRectF(0, 0, 1440, 900), 2.0, 1);
    m_screens.addScreen(QRectF(1440, 0, 1920, 1080), 1.0, 2);
    m_screens.pointer = QPointF(100, 100);
    m_capture.content.displays = {{1, 1440, 900}, {2, 1920, 1080}};
    // The application under test is listed too, since the full-screen test expects exactly that
    // entry to be excluded from the image.
    m_capture.content.applications = {
        application(QStringLiteral("org.example.editor"), QStringLiteral("Editor"), 4242),
        application(QStringLiteral("tessarine"), QStringLiteral("Tessarine"), 1)};
    // The manager reads the frontmost application when it is constructed. Cleared any later, one
    // left by an earlier test would already be remembered as the source.
    m_workspace.frontmost.reset();
    m_access.setGranted(true);
    m_access.preflightCount = 0;
    m_manager = makeManager();
    // The pauses are cut to 1 ms but still pass through the event loop, so a test can look at the
    // state between the request and the capture.
    m_manager->setPauses({std::chrono::milliseconds(1), std::chrono::milliseconds(1)});
}

void tst_CaptureManager::cleanup()
{
    m_manager.reset();
}

std::unique_ptr<CaptureManager> tst_CaptureManager::makeManager()
{
    return std::make_unique<CaptureManager>(m_capture, m_screens, m_workspace, m_access);
}

void tst_CaptureManager::aSecondRequestIsRefusedWhileASelectionIsOpen_data()
{
    QTest::addColumn<CaptureType>("second");
    QTest::addColumn<bool>("permission");
    QTest::addRow("area") << CaptureType::area << true;
    QTest::addRow("window") << CaptureType::window << true;
    QTest::addRow("full screen") << CaptureType::fullScreen << true;
    // Fixes the order of the checks: a running capture is noticed before the permission is looked
    // at, so the error is captureAlreadyInProgress and not permissionDenied.
    QTest::addRow("full screen, permission withdrawn") << CaptureType::fullScreen << false;
}

void tst_CaptureManager::aSecondRequestIsRefusedWhileASelectionIsOpen()
{
    QFETCH(CaptureType, second);
    QFETCH(bool, permission);
    // Gives the window row a valid candidate, so that a lack of windows cannot be what stops it.
    m_capture.content.windows = {window(7, QRectF(100, 100, 400, 300))};
    CaptureWaiter first;
    m_manager->captureArea(first.completion());
    // A QPointer turns null if the session is deleted, so the checks below notice if the refused
    // request destroyed it.
    QPointer<AreaSelectionSession> session = m_manager->activeAreaSession();
    QVERIFY(session);
    QVERIFY(m_manager->isCapturing());

    // Changed only now, because the first request needed the permission to open its session.
    m_access.setGranted(permission);
    const int preflights = m_access.preflightCount;
    CaptureWaiter refused;
    if (second == CaptureType::area)
        m_manager->captureArea(refused.completion());
    else if (second == CaptureType::window)
        m_manager->captureWindow(refused.completion());
    else
        m_manager->captureFullScreen(refused.completion());
    QCOMPARE(refused.calls(), 0); // never before the call returns
    QTRY_COMPARE(refused.errorCode(), CaptureError::Code::captureAlreadyInProgress);
    // The refused request did not even ask for the permission.
    QCOMPARE(m_access.preflightCount, preflights);
    QCOMPARE(m_manager->activeAreaSession(), session.data());
    QVERIFY(!session->isFinished());
    QVERIFY(m_manager->isCapturing());
    // An area capture lists the shareable content only after the selection is made, and the
    // refused request must not have listed it either.
    QVERIFY(m_capture.contentRequests.isEmpty());

    // Ending the first capture must reach only its own caller: both waiters finish with exactly
    // one call.
    session->finish(CaptureError(CaptureError::Code::cancelled));
    QTRY_COMPARE(first.errorCode(), CaptureError::Code::cancelled);
    QVERIFY(!m_manager->isCapturing());
    QCOMPARE(first.calls(), 1);
    QCOMPARE(refused.calls(), 1);
}

void tst_CaptureManager::withoutPermissionNothingStarts_data()
{
    QTest::addColumn<CaptureType>("type");
    QTest::addRow("area") << CaptureType::area;
    QTest::addRow("window") << CaptureType::window;
    QTest::addRow("full screen") << CaptureType::fullScreen;
}

void tst_CaptureManager::withoutPermissionNothingStarts()
{
    QFETCH(CaptureType, type);
    m_access.setGranted(false);
    CaptureWaiter waiter;
    if (type == CaptureType::area)
        m_manager->captureArea(waiter.completion());
    else if (type == CaptureType::window)
        m_manager->captureWindow(waiter.completion());
    else
        m_manager->captureFullScreen(waiter.completion());
    // Checked before the event loop runs: the refusal takes effect inside the call, and only the
    // report to the caller comes later.
    QVERIFY(!m_manager->isCapturing());
    QVERIFY(!m_manager->activeAreaSession());
    QTRY_COMPARE(waiter.errorCode(), CaptureError::Code::permissionDenied);
    QCOMPARE(waiter.outcome()->errorDescription(),
             QStringLiteral("Screen Recording permission is required to capture screenshots."));
    QVERIFY(m_capture.contentRequests.isEmpty());
    // Windows are not left hidden by a capture that did not start.
    QCOMPARE(m_capture.hiddenDepth, 0);
}

void tst_CaptureManager::fullScreenCapturesTheScreenUnderThePointer_data()
{
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<bool>("secondHasDisplayID");
    QTest::addColumn<quint32>("display");
    QTest::addColumn<QSize>("size");
    // The image is the display's size in points times the scale: 1440 × 2 by 900 × 2.
    QTest::addRow("pointer on the 2x screen") << QPointF(10, 10) << true << 1u << QSize(2880, 1800);
    QTest::addRow("pointer on the second screen")
        << QPointF(2000, 500) << true << 2u << QSize(1920, 1080);
    // The main screen is the one that was added first.
    QTest::addRow("pointer on no screen: the main screen")
        << QPointF(-50, -50) << true << 1u << QSize(2880, 1800);
    // The display falls back to number 1, 1440 × 900 points, but the scale remains that of the
    // screen under the pointer, 1.0. The image is therefore 1440 × 900 and not 2880 × 1800.
    QTest::addRow("a screen without display: the first display, at its own scale")
        << QPointF(2000, 500) << false << 1u << QSize(1440, 900);
}

void tst_CaptureManager::fullScreenCapturesTheScreenUnderThePointer()
{
    QFETCH(QPointF, pointer);
    QFETCH(bool, secondHasDisplayID);
    QFETCH(quint32, display);
    QFETCH(QSize, size);
    if (!secondHasDisplayID) {
        m_screens = FakeScreens();
        m_screens.addScreen(QRectF(0, 0, 1440, 900), 2.0, 1);
        m_screens.addScreen(QRectF(1440, 0, 1920, 1080), 1.0, std::nullopt);
    }
    // Set after the screens may have been replaced, because a new FakeScreens would lose the
    // position.
    m_screens.pointer = pointer;
    m_workspace.frontmost = editor;
    CaptureWaiter waiter;
    m_manager->captureFullScreen(waiter.completion());
    QVERIFY(m_manager->isCapturing());
    // Our windows are gone during the pause already, not only at the capture.
    QCOMPARE(m_capture.hiddenDepth, 1);
    // Changes the frontmost application in the middle of the pause; the result must still name
    // Editor.
    m_workspace.frontmost = ApplicationInfo{QStringLiteral("Later"), std::nullopt, 99};
    QTRY_VERIFY(waiter.outcome());
    QVERIFY(waiter.outcome()->isSuccess());
    const CaptureResult &result = *waiter.outcome()->result();
    QCOMPARE(result.captureType, CaptureType::fullScreen);
    QCOMPARE(result.image.size(), size);
    // The source is taken when the capture starts.
    QCOMPARE(result.sourceAppName, QStringLiteral("Editor"));
    QCOMPARE(result.sourceAppBundleID,
             std::optional<QString>(QStringLiteral("org.example.editor")));
    // The content is listed once per capture. Area captures expect the same pair of flags, while a
    // window capture passes true for the first one as well.
    QCOMPARE(m_capture.contentRequests, (QList<QPair<bool, bool>>{{false, true}}));
    QCOMPARE(m_capture.requests.size(), 1);
    const FakeScreenCapture::Request &request = m_capture.requests.first();
    QCOMPARE(request.filter.targetDisplay()->displayID, display);
    QCOMPARE(request.filter.excludedApplications().size(), 1);
    QCOMPARE(request.filter.excludedApplications().first().bundleIdentifier,
             QStringLiteral("tessarine"));
    // Without a source rectangle the display is captured whole; only area captures set one.
    QVERIFY(!request.configuration.sourceRect);
    // The fake notes the depth at the moment of the request. One there and zero afterwards means
    // the windows were hidden exactly once and shown again.
    QCOMPARE(request.hiddenDepth, 1);
    QCOMPARE(m_capture.hiddenDepth, 0);
    // Only what the image shows: the screen captured.
    const QRectF screenFrame =
        pointer.x() >= 1440 ? QRectF(1440, 0, 1920, 1080) : QRectF(0, 0, 1440, 900);
    QCOMPARE(m_capture.hiddenRegions, QList<QRectF>{screenFrame});
    // Announced before the pause, for the service to get ready for it.
    QCOMPARE(m_capture.preparedRegions, QList<QRectF>{screenFrame});
    // The service had been told to prepare once by the time the image was requested.
    QCOMPARE(request.prepared, 1);
    QVERIFY(!m_manager->isCapturing());
}

void tst_CaptureManager::fullScreenWithoutScreensFindsNoDisplay()
{
    // The shareable displays are still listed; only the screens are gone. The manager therefore
    // gives up before it lists any content, which is why it is already idle when the call returns.
    m_screens = FakeScreens();
    CaptureWaiter waiter;
    m_manager->captureFullScreen(waiter.completion());
    QVERIFY(!m_manager->isCapturing());
    QCOMPARE(waiter.calls(), 0);
    QTRY_COMPARE(waiter.errorCode(), CaptureError::Code::noDisplayFound);
    QCOMPARE(waiter.outcome()->errorDescription(),
             QStringLiteral("Unable to locate an active display for capture."));
    QVERIFY(!m_manager->isCapturing());
    QCOMPARE(m_capture.hiddenDepth, 0);
}

void tst_CaptureManager::failuresOfTheServiceReachTheCaller_data()
{
    QTest::addColumn<CaptureType>("type");
    QTest::addColumn<bool>("listingFails");
    QTest::addColumn<bool>("noDisplays");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("wrapped");
    // An error from listing the content is passed on with its own text, while an error from taking
    // the image is wrapped in a captureFailed that carries the original inside.
    QTest::addRow("listing fails: the service's own error")
        << CaptureType::fullScreen << true << false << QStringLiteral("The display went away.")
        << false;
    QTest::addRow("listing fails before a window pick")
        << CaptureType::window << true << false << QStringLiteral("The display went away.")
        << false;
    QTest::addRow("capture fails: wrapped")
        << CaptureType::fullScreen << false << false
        << QStringLiteral("ScreenCaptureKit failed: The X server said no.") << true;
    QTest::addRow("a window capture fails: wrapped")
        << CaptureType::window << false << false
        << QStringLiteral("ScreenCaptureKit failed: The X server said no.") << true;
    // The image error is set in this row too, but must not show: the missing display is found
    // before an image is requested.
    QTest::addRow("no shareable display")
        << CaptureType::fullScreen << false << true
        << QStringLiteral("Unable to locate an active display for capture.") << false;
}

void tst_CaptureManager::failuresOfTheServiceReachTheCaller()
{
    QFETCH(CaptureType, type);
    QFETCH(bool, listingFails);
    QFETCH(bool, noDisplays);
    QFETCH(QString, description);
    QFETCH(bool, wrapped);
    if (listingFails)
        m_capture.contentError = PlatformError(QStringLiteral("The display went away."));
    else
        m_capture.imageError = PlatformError(QStringLiteral("The X server said no."));
    if (noDisplays)
        m_capture.content.displays.clear();
    m_capture.content.windows = {window(3, QRectF(100, 100, 400, 300))};
    CaptureWaiter waiter;
    if (type == CaptureType::window) {
        m_manager->captureWindow(waiter.completion());
        // After a failed listing there may be no session to finish; the error then reaches the
        // waiter without a pick.
        if (WindowSelectionSession *session = m_manager->activeWindowSession())
            session->finish(quint32(3));
    } else {
        m_manager->captureFullScreen(waiter.completion());
    }
    QTRY_VERIFY(waiter.outcome());
    QCOMPARE(waiter.outcome()->errorDescription(), description);
    // contentError() is set only for the listing's own error. The other failures here are
    // CaptureErrors.
    QCOMPARE(bool(waiter.outcome()->contentError()), listingFails);
    if (wrapped) {
        QCOMPARE(waiter.errorCode(), CaptureError::Code::captureFailed);
        QCOMPARE(waiter.outcome()->captureError()->underlyingError()->description(),
                 QStringLiteral("The X server said no."));
    }
    QVERIFY(!m_manager->isCapturing());
    // The windows must come back after a failure as well as after a success.
    QCOMPARE(m_capture.hiddenDepth, 0);
}

// The selection is relative to its display, and so is the source rectangle. The hidden region is
// global, and it is not clipped.
void tst_CaptureManager::areaIsClippedAndScaled_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<std::optional<quint32>>("displayID");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<quint32>("display");
    QTest::addColumn<QRectF>("source");
    QTest::addColumn<QSize>("size");
    // Where our windows are hidden: the selection on the screen, in global points.
    QTest::addColumn<QRectF>("hidden");
    // 10.25 × 2 = 20.5 becomes 21 pixels and 5 × 2 becomes 10. Only the pixel size is rounded; the
    // source rectangle keeps its fraction.
    QTest::addRow("halves go away from zero")
        << QRectF(10, 20, 10.25, 5) << std::optional<quint32>(1) << 2.0 << 1u
        << QRectF(10, 20, 10.25, 5) << QSize(21, 10) << QRectF(10, 20, 10.25, 5);
    // The second screen begins at x = 1440, so 100 on the display is 1540 in global points.
    QTest::addRow("second display at 1x")
        << QRectF(100, 100, 200, 100) << std::optional<quint32>(2) << 1.0 << 2u
        << QRectF(100, 100, 200, 100) << QSize(200, 100) << QRectF(1540, 100, 200, 100);
    // Of the 100 × 100 points only 1440 - 1400 = 40 by 900 - 880 = 20 lie on the display, which
    // makes 80 × 40 pixels at 2x. The hidden region keeps the full selection.
    QTest::addRow("past the edge: clipped")
        << QRectF(1400, 880, 100, 100) << std::optional<quint32>(1) << 2.0 << 1u
        << QRectF(1400, 880, 40, 20) << QSize(80, 40) << QRectF(1400, 880, 100, 100);
    // No display has the number 77, so the first one is used and the width is cut to 1440 - 1400 =
    // 40. The scale is the selection's own 1.0, not the 2.0 of the first screen.
    QTest::addRow("unknown display: the first, clipped to it")
        << QRectF(1400, 800, 400, 50) << std::optional<quint32>(77) << 1.0 << 1u
        << QRectF(1400, 800, 40, 50) << QSize(40, 50) << QRectF(1400, 800, 400, 50);
    QTest::addRow("no display identifier: the first")
        << QRectF(0, 0, 50, 50) << std::optional<quint32>() << 2.0 << 1u << QRectF(0, 0, 50, 50)
        << QSize(100, 100) << QRectF(0, 0, 50, 50);
}

void tst_CaptureManager::areaIsClippedAndScaled()
{
    QFETCH(QRectF, rect);
    QFETCH(std::optional<quint32>, displayID);
    QFETCH(qreal, scale);
    QFETCH(quint32, display);
    QFETCH(QRectF, source);
    QFETCH(QSize, size);
    QFETCH(QRectF, hidden);
    m_workspace.frontmost = editor;
    CaptureWaiter waiter;
    m_manager->captureArea(waiter.completion());
    // The source is named before the overlay is shown.
    m_workspace.frontmost.reset();
    // By now the front application is gone and another one has been activated. Editor can only
    // appear in the result if its name was stored when captureArea() was called.
    m_workspace.activate(ApplicationInfo{QStringLiteral("Later"), std::nullopt, 99});
    QVERIFY(m_manager->activeAreaSession());
    // Nothing is asked of the service while the user is still choosing.
    QVERIFY(m_capture.contentRequests.isEmpty());
    // Finishing takes effect at once: the session is gone and the windows are hidden before
    // finish() returns. The image follows after the pause.
    m_manager->activeAreaSession()->finish(AreaSelectionResult{rect, displayID, scale});
    QVERIFY(!m_manager->activeAreaSession());
    QCOMPARE(m_capture.hiddenDepth, 1);
    QTRY_VERIFY(waiter.outcome());
    QVERIFY2(waiter.outcome()->isSuccess(), qPrintable(waiter.outcome()->errorDescription()));
    QCOMPARE(waiter.outcome()->result()->captureType, CaptureType::area);
    QCOMPARE(waiter.outcome()->result()->sourceAppName, QStringLiteral("Editor"));
    QCOMPARE(waiter.outcome()->result()->image.size(), size);
    QCOMPARE(m_capture.contentRequests, (QList<QPair<bool, bool>>{{false, true}}));
    const FakeScreenCapture::Request &request = m_capture.requests.first();
    QCOMPARE(request.filter.targetDisplay()->displayID, display);
    QCOMPARE(request.configuration.sourceRect, std::optional<QRectF>(source));
    QCOMPARE(request.configuration.size, size);
    QCOMPARE(m_capture.hiddenRegions, QList<QRectF>{hidden});
    QCOMPARE(m_capture.preparedRegions, QList<QRectF>{hidden});
    QCOMPARE(request.prepared, 1);
    QCOMPARE(m_capture.hiddenDepth, 0);
}

// A row without a rectangle ends the session with the error itself. A row with one hands over a
// selection that the manager has to refuse on its own.
void tst_CaptureManager::areaSelectionErrorsEndTheCapture_data()
{
    QTest::addColumn<std::optional<QRectF>>("rect");
    QTest::addColumn<CaptureError::Code>("code");
    QTest::addRow("cancelled") << std::optional<QRectF>() << CaptureError::Code::cancelled;
    QTest::addRow("too small at release")
        << std::optional<QRectF>() << CaptureError::Code::selectionTooSmall;
    // From 1439 to the display's edge at 1440 only 1 point of the width is left after clipping.
    QTest::addRow("under 2 points once clipped")
        << std::optional<QRectF>(QRectF(1439, 10, 100, 100))
        << CaptureError::Code::selectionTooSmall;
}

void tst_CaptureManager::areaSelectionErrorsEndTheCapture()
{
    QFETCH(std::optional<QRectF>, rect);
    QFETCH(CaptureError::Code, code);
    CaptureWaiter waiter;
    m_manager->captureArea(waiter.completion());
    if (rect)
        m_manager->activeAreaSession()->finish(AreaSelectionResult{*rect, 1, 2.0});
    else
        m_manager->activeAreaSession()->finish(CaptureError(code));
    QTRY_COMPARE(waiter.errorCode(), code);
    QCOMPARE(waiter.calls(), 1);
    // The selection is refused before an image is requested, so there is also nothing to show
    // again afterwards.
    QVERIFY(m_capture.requests.isEmpty());
    QVERIFY(!m_manager->isCapturing());
    QCOMPARE(m_capture.hiddenDepth, 0);
    // The manager takes the next capture.
    CaptureWaiter next;
    m_manager->captureFullScreen(next.completion());
    // The outcome is null until the capture ends, so it has to be tested before it is used.
    QTRY_VERIFY(next.outcome() && next.outcome()->isSuccess());
}

void tst_CaptureManager::windowCandidatesAreFiltered()
{
    const ShareableApplication own =
        application(QStringLiteral("tessarine"), QStringLiteral("Tessarine"), 1);
    const ShareableApplication other =
        application(QStringLiteral("org.example.editor"), QStringLiteral("Editor"), 4242);
    ShareableContent content;
    // Each rejected window breaks one rule: 2 is too narrow, 3 too low, 5 in the dock's layer, 6
    // off screen and 7 our own. Window 4 shows that exactly 40 × 40 is enough, and 8 that a window
    // without an owner is kept.
    content.windows = {
        window(1, QRectF(0, 0, 400, 300), other),
        window(2, QRectF(0, 0, 39.9, 300), other),
        window(3, QRectF(0, 0, 400, 39), other),
        window(4, QRectF(0, 0, 40, 40), other),
        window(5, QRectF(0, 0, 400, 300), other, ShareableWindow::dockLayer),
        window(6, QRectF(0, 0, 400, 300), other, ShareableWindow::normalLayer, false),
        window(7, QRectF(0, 0, 400, 300), own),
        window(8, QRectF(0, 0, 400, 300))};
    QList<quint32> ids;
    for (const ShareableWindow &w :
         CaptureManager::candidateWindows(content, QStringLiteral("tessarine")))
        ids << w.windowID;
    // The comparison is ordered, so the candidates must also keep the order of the listing.
    QCOMPARE(ids, (QList<quint32>{1, 4, 8}));
    // Without an identifier of our own, no window counts as ours.
    ids.clear();
    for (const ShareableWindow &w : CaptureManager::candidateWindows(content, std::nullopt))
        ids << w.windowID;
    QCOMPARE(ids, (QList<quint32>{1, 4, 7, 8}));
}

void tst_CaptureManager::withoutCandidatesNoOverlayIsShown()
{
    // 20 points wide is below the minimum of 40, so the filter leaves nothing to pick from.
    m_capture.content.windows = {window(2, QRectF(0, 0, 20, 300))};
    CaptureWaiter waiter;
    m_manager->captureWindow(waiter.completion());
    QVERIFY(!m_manager->activeWindowSession());
    // Over at once, but reported only once the call has returned.
    QVERIFY(!m_manager->isCapturing());
    QCOMPARE(waiter.calls(), 0);
    QTRY_COMPARE(waiter.errorCode(), CaptureError::Code::noWindowFound);
    QCOMPARE(waiter.outcome()->errorDescription(),
             QStringLiteral("No capturable windows were found on screen."));
    // Unlike an area capture, a window capture lists the content first, because the overlay needs
    // the candidates.
    QCOMPARE(m_capture.contentRequests, (QList<QPair<bool, bool>>{{true, true}}));
    QVERIFY(!m_manager->isCapturing());
}

void tst_CaptureManager::windowPickCapturesAtTheScaleOfItsCentre()
{
    // Mostly on the 2x screen, its centre on the 1x one.
    const QRectF frame(1000, 100, 1000.4, 300.5);
    // The centre lies at x = 1000 + 1000.4 / 2 = 1500.2, past the border at 1440, so the scale is
    // 1.0.
    m_capture.content.windows = {window(9, frame)};
    CaptureWaiter waiter;
    m_manager->captureWindow(waiter.completion());
    QVERIFY(m_manager->activeWindowSession());
    m_manager->activeWindowSession()->finish(quint32(9));
    QTRY_VERIFY(waiter.outcome());
    QVERIFY2(waiter.outcome()->isSuccess(), qPrintable(waiter.outcome()->errorDescription()));
    // At 1x, 1000.4 rounds down to 1000 and 300.5 rounds up to 301.
    QCOMPARE(waiter.outcome()->result()->image.size(), QSize(1000, 301));
    const FakeScreenCapture::Request &request = m_capture.requests.first();
    QCOMPARE(request.filter.targetWindow()->windowID, 9u);
    QCOMPARE(request.hiddenDepth, 1);
    // The hidden region is the window's own frame, fraction included, not the rounded pixel size.
    QCOMPARE(m_capture.hiddenRegions, QList<QRectF>{frame});
    QCOMPARE(m_capture.preparedRegions, QList<QRectF>{frame});
    QCOMPARE(request.prepared, 1);
}

void tst_CaptureManager::aPickedWindowIsAttributedToItsOwner()
{
    const ShareableApplication viewer =
        application(QStringLiteral("org.example.viewer"), QStringLiteral("Viewer"), 77);
    m_capture.content.windows = {window(1, QRectF(100, 100, 400, 300), viewer),
                                 window(2, QRectF(600, 100, 400, 300))};
    m_workspace.frontmost = editor;
    // Both captures go through the same manager, so the second one also shows that the first left
    // nothing open.
    for (const quint32 id : {1u, 2u}) {
        CaptureWaiter waiter;
        m_manager->captureWindow(waiter.completion());
        m_manager->activeWindowSession()->finish(id);
        QTRY_VERIFY(waiter.outcome());
        const CaptureResult &result = *waiter.outcome()->result();
        QCOMPARE(result.captureType, CaptureType::window);
        // An owner of its own wins over the application in front; without one, the front one.
        QCOMPARE(result.sourceAppName,
                 id == 1 ? QStringLiteral("Viewer") : QStringLiteral("Editor"));
        QCOMPARE(result.sourceAppBundleID,
                 std::optional<QString>(id == 1 ? QStringLiteral("org.example.viewer")
                                                : QStringLiteral("org.example.editor")));
    }
}

void tst_CaptureManager::aWindowNoLongerListedIsNotFound()
{
    m_capture.content.windows = {window(1, QRectF(100, 100, 400, 300))};
    CaptureWaiter waiter;
    m_manager->captureWindow(waiter.completion());
    // No window 5 was listed. The picked number is looked up again, and an unknown one ends the
    // capture before anything is hidden for good or an image is requested.
    m_manager->activeWindowSession()->finish(quint32(5));
    QTRY_COMPARE(waiter.errorCode(), CaptureError::Code::noWindowFound);
    QVERIFY(m_capture.requests.isEmpty());
    QCOMPARE(m_capture.hiddenDepth, 0);
}

void tst_CaptureManager::sourceIsTheLastOtherApplication()
{
    // Right after launch, with nothing else seen.
    QCOMPARE(m_manager->lastExternalAppName(), QStringLiteral("Desktop"));
    QCOMPARE(m_manager->lastExternalAppBundleID(), std::nullopt);

    m_workspace.activate(editor);
    // The activation may be handled a little later, so the name is waited for.
    QTRY_COMPARE(m_manager->lastExternalAppName(), QStringLiteral("Editor"));
    // Neither a nameless application nor this one replaces it.
    m_workspace.activate(ApplicationInfo{QString(), QStringLiteral("org.example.nameless"), 5});
    // Each of these is ignored for a different reason: the one before has no name, this one
    // carries our bundle identifier, and the next has no identifier but the process id of the
    // running test.
    m_workspace.activate(
        ApplicationInfo{QStringLiteral("Tessarine"), QStringLiteral("tessarine"), 6});
    m_workspace.activate(
        ApplicationInfo{QStringLiteral("Us"), std::nullopt, QCoreApplication::applicationPid()});
    // Nothing is supposed to change, so a waiting comparison would pass at once on the old value.
    // Pending notifications have to be delivered first for the check to mean anything.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(m_manager->lastExternalAppName(), QStringLiteral("Editor"));
    QCOMPARE(m_manager->lastExternalAppBundleID(),
             std::optional<QString>(QStringLiteral("org.example.editor")));

    // With ourselves in front, a capture goes to the application before us.
    CaptureWaiter waiter;
    m_manager->captureFullScreen(waiter.completion());
    QTRY_VERIFY(waiter.outcome());
    QCOMPARE(waiter.outcome()->result()->sourceAppName, QStringLiteral("Editor"));

    // An application in front when the manager starts counts at once; one without a
    // bundle identifier is remembered without one.
    m_workspace.frontmost = ApplicationInfo{QStringLiteral("Terminal"), std::nullopt, 8};
    // A second manager on the same fakes, built after the front application was set. Its name is
    // checked without waiting, since it is read in the constructor.
    auto manager = makeManager();
    QCOMPARE(manager->lastExternalAppName(), QStringLiteral("Terminal"));
    QCOMPARE(manager->lastExternalAppBundleID(), std::nullopt);
}

void tst_CaptureManager::scaleForWindowFrameFallsBack()
{
    const QList<ScreenDescription> screens = m_screens.screens();
    // The centre is at x = 1500, on the 1x screen. The fallback is the 2x screen, so a result of
    // 1.0 cannot have come from it.
    QCOMPARE(
        CaptureManager::scaleForWindowFrame(QRectF(1000, 0, 1000, 100), screens, screens.first()),
        1.0);
    // This frame touches no screen, so the scale of the fallback screen is used.
    QCOMPARE(
        CaptureManager::scaleForWindowFrame(QRectF(-500, -500, 100, 100), screens, screens.last()),
        1.0);
    // With neither a screen nor a fallback the scale is 2.0.
    QCOMPARE(
        CaptureManager::scaleForWindowFrame(QRectF(-500, -500, 100, 100), screens, std::nullopt),
        2.0);
    // A length that would round to 0 still gives one pixel, so an image cannot end up without
    // width or height.
    QCOMPARE(CaptureManager::pixelLength(0.1, 1.0), 1);
    QCOMPARE(CaptureManager::pixelLength(10.25, 2.0), 21);
}

void tst_CaptureManager::destroyingTheManagerEndsACaptureOnce()
{
    CaptureWaiter waiter;
    m_manager->captureArea(waiter.completion());
    QPointer<AreaSelectionSession> session = m_manager->activeAreaSession();
    // Here the completion runs inside the destructor, not after a turn of the event loop as in the
    // other tests, because no manager is left to report later.
    m_manager.reset();
    QCOMPARE(waiter.calls(), 1);
    QCOMPARE(waiter.errorCode(), CaptureError::Code::cancelled);
    // The session went with the manager; the QPointer has turned null.
    QVERIFY(!session);
    // Lets a report that was still queued come through, which would raise the count to 2.
    QCoreApplication::processEvents();
    QCOMPARE(waiter.calls(), 1);
}

// Defines main(), so this source has to be built as a program separate from the other tests.
QTEST_MAIN(tst_CaptureManager)
#include "tst_CaptureManager.moc"
