/*
 * Runs one screenshot capture at a time, of an area, a window or a whole screen, and answers each
 * request through its completion. A capture method first passes begin, then settles its target
 * through a selection session or the pointer's position, and goes on to pauseThen, which hides our
 * windows and waits before the image step reads the screen. Once begin has succeeded, finish is
 * the way out: it takes m_operation, restores the windows and delivers the outcome. Alongside, the
 * class remembers the last other application in front, to name the source of a capture.
 */
#include "services/CaptureManager.h"

#include "platform/captureaccess/ScreenCaptureAccess.h"
#include "platform/screencapture/ScreenCapture.h"
#include "platform/tasks/Task.h"
#include "services/AreaSelectionSession.h"
#include "services/WindowSelectionSession.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

// What belongs to the capture in progress. begin creates it and finish moves it out as a whole, so
// code that runs after finish must not touch m_operation. ownWindowsHidden tells finish whether
// there is anything to restore.
struct CaptureManager::Operation
{
    Completion completion;
    QString sourceName;
    std::optional<QString> sourceBundleID;
    bool ownWindowsHidden = false;
    std::unique_ptr<Task> task;
};

CaptureManager::CaptureManager(ScreenCapture &capture, Screens &screens, Workspace &workspace,
                               ScreenCaptureAccess &access, QObject *parent)
    : QObject(parent), m_capture(capture), m_screens(screens), m_workspace(workspace),
      m_access(access), m_ownBundleIdentifier(capture.ownBundleIdentifier())
{
    // The signal below reports later activations, so the application already in front is recorded
    // here.
    if (const auto frontmost = m_workspace.frontmostApplication())
        recordFrontmostApplication(*frontmost);
    m_workspaceObserver = connect(&m_workspace, &Workspace::applicationActivated, this,
                                  [this](const ApplicationInfo &application) {
                                      // The record is made from the event loop, not inside the
                                      // signal's emission. The lambda copies application, since
                                      // the reference is not ours to keep until then.
                                      QPointer<CaptureManager> self(this);
                                      QMetaObject::invokeMethod(
                                          this,
                                          [self, application] {
                                              if (self)
                                                  self->recordFrontmostApplication(application);
                                          },
                                          Qt::QueuedConnection);
                                  });
}

CaptureManager::~CaptureManager()
{
    disconnect(m_workspaceObserver);
    delete m_activeAreaSession.data();
    delete m_activeWindowSession.data();
    // A request still open gets its answer: finish restores windows hidden for it and reports
    // cancelled.
    if (m_operation)
        finish(CaptureError(CaptureError::Code::cancelled));
}

// The lower limit keeps an image side from becoming zero: 0.2 points at scale 2 round to 0 and
// give 1, while 100.5 points at scale 1 give 101.
int CaptureManager::pixelLength(qreal points, qreal scaleFactor)
{
    // std::round takes halves away from zero.
    return std::max(1, int(std::round(points * scaleFactor)));
}

// An id that is absent, or not in the list, falls back on the first display; an empty list alone
// gives none.
std::optional<ShareableDisplay> CaptureManager::findDisplay(std::optional<quint32> displayID,
                                                            const QList<ShareableDisplay> &displays)
{
    if (displays.isEmpty())
        return std::nullopt;
    if (displayID) {
        for (const ShareableDisplay &display : displays) {
            if (display.displayID == *displayID)
                return display;
        }
    }
    return displays.first();
}

QList<ShareableApplication>
CaptureManager::ownApplicationExclusions(const ShareableContent &content,
                                         const std::optional<QString> &ownBundleIdentifier)
{
    QList<ShareableApplication> own;
    if (!ownBundleIdentifier)
        return own;
    // Takes every entry with our identifier, not just the first, as the list may hold more than
    // one.
    for (const ShareableApplication &application : content.applications) {
        if (application.bundleIdentifier == *ownBundleIdentifier)
            own << application;
    }
    return own;
}

QList<ShareableWindow>
CaptureManager::candidateWindows(const ShareableContent &content,
                                 const std::optional<QString> &ownBundleIdentifier)
{
    QList<ShareableWindow> candidates;
    for (const ShareableWindow &window : content.windows) {
        // The limit is inclusive and applies to both sides: 40 by 40 stays, 300 by 39 goes.
        if (!window.isOnScreen || window.windowLayer != ShareableWindow::normalLayer ||
            window.frame.width() < 40 || window.frame.height() < 40)
            continue;
        // A window without a known owner cannot be recognised as ours and stays a candidate.
        if (ownBundleIdentifier && window.owningApplication &&
            window.owningApplication->bundleIdentifier == *ownBundleIdentifier)
            continue;
        candidates << window;
    }
    return candidates;
}

qreal CaptureManager::scaleForWindowFrame(const QRectF &frame,
                                          const QList<ScreenDescription> &screens,
                                          const std::optional<ScreenDescription> &mainScreen)
{
    // Window frames and screen frames share one top-left coordinate space here.
    const QPointF centre = frame.center();
    // The centre decides for a window that spans screens. With two screens 1920 wide side by side,
    // a window 1000 wide at x 1500 has its centre at 2000 and takes the second screen's scale.
    for (const ScreenDescription &screen : screens) {
        if (screen.frame.contains(centre))
            return screen.backingScaleFactor;
    }
    // Reached when the centre lies off every screen, as for a window dragged mostly out of view.
    return mainScreen ? mainScreen->backingScaleFactor : 2.0;
}

bool CaptureManager::isOwnApplication(const ApplicationInfo &application) const
{
    // X11Applications leaves the process id at 0 when a window names none, so 0 is no evidence and
    // the identifier decides.
    if (application.processId != 0 && application.processId == QCoreApplication::applicationPid())
        return true;
    return application.bundleIdentifier == m_ownBundleIdentifier;
}

void CaptureManager::recordFrontmostApplication(const ApplicationInfo &application)
{
    // Activating our own window leaves the record alone, so a capture started from it is still
    // attributed to the application used before.
    if (isOwnApplication(application) || application.name.isEmpty())
        return;
    m_lastExternalAppName = application.name;
    m_lastExternalAppBundleID = application.bundleIdentifier;
}

// Asks the workspace again because activations are recorded with a delay and one may still be
// queued. With our own application in front, the earlier record is the answer.
std::pair<QString, std::optional<QString>> CaptureManager::currentSourceApplication()
{
    if (const auto frontmost = m_workspace.frontmostApplication())
        recordFrontmostApplication(*frontmost);
    return {m_lastExternalAppName, m_lastExternalAppBundleID};
}

// Moves from completion in each branch, so the caller must not use it afterwards. On false the
// refusal is already queued and the caller just returns; on true the caller owes a finish, or
// m_isCapturing stays set and later requests are refused.
bool CaptureManager::begin(Completion &completion)
{
    // The busy test comes first: a capture on screen is never disturbed by a second request.
    if (m_isCapturing) {
        deliverLater(std::move(completion),
                     CaptureError(CaptureError::Code::captureAlreadyInProgress));
        return false;
    }
    if (!m_access.preflight()) {
        deliverLater(std::move(completion), CaptureError(CaptureError::Code::permissionDenied));
        return false;
    }
    m_isCapturing = true;
    m_operation = std::make_unique<Operation>();
    m_operation->completion = std::move(completion);
    m_operation->task = std::make_unique<Task>();
    return true;
}

void CaptureManager::deliverLater(Completion completion, CaptureOutcome outcome)
{
    // On the application, not on us: the outcome arrives even when we are gone by then.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [completion = std::move(completion), outcome = std::move(outcome)] { completion(outcome); },
        Qt::QueuedConnection);
}

// Ends the current operation from whatever stage it is in. The capture methods pass
// Delivery::later when they fail before returning, so that a completion does not run inside the
// very call that requested it.
void CaptureManager::finish(CaptureOutcome outcome, Delivery delivery)
{
    // The member and the flag are cleared before the completion runs, so a completion may start
    // the next capture at once. A second finish finds no operation and returns without another
    // delivery.
    std::unique_ptr<Operation> operation = std::move(m_operation);
    m_isCapturing = false;
    if (!operation)
        return;
    // Comes before the delivery, so our windows are no longer held back when the completion opens
    // something.
    if (operation->ownWindowsHidden)
        m_capture.restoreOwnWindows();
    if (operation->task) {
        operation->task->cancel();
        // The step that finishes may run inside the task's own timer.
        operation->task.release()->deleteLater();
    }
    if (delivery == Delivery::later)
        deliverLater(std::move(operation->completion), std::move(outcome));
    else
        operation->completion(outcome);
}

// Unwraps the result of an image step. On either kind of error it finishes the capture itself, so
// a caller that gets none must return without touching m_operation.
std::optional<QImage> CaptureManager::imageOrFinish(ImageResult image)
{
    if (auto *error = std::get_if<CaptureError>(&image)) {
        finish(*error);
        return std::nullopt;
    }
    if (auto *error = std::get_if<PlatformError>(&image)) {
        finish(*error);
        return std::nullopt;
    }
    return std::get<QImage>(std::move(image));
}

// Call only between begin and finish, as it works on m_operation and its task. region is in global
// coordinates, unlike an area selection.
void CaptureManager::pauseThen(std::chrono::milliseconds pause, const QRectF &region,
                               std::function<void()> step)
{
    // Our windows go before the pause, so that whatever they covered has repainted by the
    // time the screen is read.
    m_capture.hideOwnWindows(region);
    // Noted as soon as the windows are hidden, so finish restores them whether the step succeeds,
    // fails or is cancelled during the pause.
    m_operation->ownWindowsHidden = true;
    m_capture.prepareToCapture(region);
    // Measured in the time that passes for the user, a suspend included.
    m_operation->task->sleep(pause, std::move(step), Task::Clock::boot);
}

void CaptureManager::captureArea(Completion completion)
{
    if (!begin(completion))
        return;
    // Read before the overlays appear, because one of them takes the keyboard and may change which
    // application counts as active.
    std::tie(m_operation->sourceName, m_operation->sourceBundleID) = currentSourceApplication();

    QPointer<CaptureManager> self(this);
    auto *session =
        new AreaSelectionSession(m_screens, [self](const AreaSelectionSession::Outcome &outcome) {
            if (!self)
                return;
            // This callback runs inside the session's own finish, so the session must outlive it;
            // deleteLater leaves the deletion to the event loop.
            if (self->m_activeAreaSession)
                self->m_activeAreaSession->deleteLater();
            self->m_activeAreaSession = nullptr;
            if (const auto *error = std::get_if<CaptureError>(&outcome))
                self->finish(*error);
            else
                self->areaSelected(std::get<AreaSelectionResult>(outcome));
        });
    // Stored before the overlays are shown, so an outcome that arrives during the call already
    // finds the session to dispose of.
    m_activeAreaSession = session;
    session->showOverlays();
}

void CaptureManager::areaSelected(const AreaSelectionResult &selection)
{
    // The selection is relative to its screen (the first one, as for the display, when its
    // screen is not known); the windows to hide are placed globally.
    QRectF region = selection.rectInDisplayPoints;
    const QList<ScreenDescription> screens = m_screens.screens();
    auto screen =
        std::find_if(screens.cbegin(), screens.cend(), [&](const ScreenDescription &candidate) {
            return selection.displayID && candidate.displayID == selection.displayID;
        });
    // With no screens at all this stays the end iterator, and the region is then left
    // untranslated.
    if (screen == screens.cend())
        screen = screens.cbegin();
    // A selection at (100, 50) on a screen whose frame starts at (1920, 0) becomes (2020, 50) for
    // hiding windows. The capture itself still gets the rectangle relative to its screen.
    if (screen != screens.cend())
        region.translate(screen->frame.topLeft());
    // The step holds a bare this and relies on the destructor's finish cancelling the task first.
    pauseThen(m_pauses.afterSelection, region, [this, selection] {
        const std::optional<QImage> image = imageOrFinish(captureAreaImage(
            selection.displayID, selection.rectInDisplayPoints, selection.scaleFactor));
        // The names are copied into the result before finish takes the operation away.
        if (image)
            finish(CaptureResult{*image, m_operation->sourceName, m_operation->sourceBundleID,
                                 CaptureType::area});
    });
}

void CaptureManager::captureWindow(Completion completion)
{
    if (!begin(completion))
        return;
    // begin has succeeded by now, so failures from here on must go through finish to free the
    // manager for the next request.
    Expected<ShareableContent> content = m_capture.shareableContent(true, true);
    if (!content)
        return finish(content.error(), Delivery::later);
    const QList<ShareableWindow> candidates =
        candidateWindows(content.value(), m_ownBundleIdentifier);
    if (candidates.isEmpty())
        return finish(CaptureError(CaptureError::Code::noWindowFound), Delivery::later);

    // The callback keeps its own copy of the candidates, so the picked id is looked up in the list
    // the user chose from, even if windows have come or gone since.
    QPointer<CaptureManager> self(this);
    auto *session = new WindowSelectionSession(
        candidates, m_screens, [self, candidates](const WindowSelectionSession::Outcome &outcome) {
            if (!self)
                return;
            if (self->m_activeWindowSession)
                self->m_activeWindowSession->deleteLater();
            self->m_activeWindowSession = nullptr;
            if (const auto *error = std::get_if<CaptureError>(&outcome))
                self->finish(*error);
            else
                self->windowPicked(std::get<quint32>(outcome), candidates);
        });
    m_activeWindowSession = session;
    session->showOverlays();
}

void CaptureManager::windowPicked(quint32 windowID, const QList<ShareableWindow> &candidates)
{
    const auto picked = std::find_if(
        candidates.cbegin(), candidates.cend(),
        [windowID](const ShareableWindow &window) { return window.windowID == windowID; });
    if (picked == candidates.cend())
        return finish(CaptureError(CaptureError::Code::noWindowFound));
    // Copied because the step runs after the pause, when the candidate list that picked points
    // into may be gone.
    const ShareableWindow window = *picked;
    pauseThen(m_pauses.afterSelection, window.frame, [this, window] {
        const std::optional<QImage> image = imageOrFinish(captureWindowImage(window));
        if (!image)
            return;
        // The window's own application, whoever is in front now.
        QString name;
        std::optional<QString> bundleID;
        if (window.owningApplication) {
            name = window.owningApplication->applicationName;
            // An empty identifier is passed on as none instead of as an empty string.
            if (!window.owningApplication->bundleIdentifier.isEmpty())
                bundleID = window.owningApplication->bundleIdentifier;
        } else {
            std::tie(name, bundleID) = currentSourceApplication();
        }
        finish(CaptureResult{*image, name, bundleID, CaptureType::window});
    });
}

void CaptureManager::captureFullScreen(Completion completion)
{
    if (!begin(completion))
        return;
    std::tie(m_operation->sourceName, m_operation->sourceBundleID) = currentSourceApplication();
    // The pointer's screen comes first, then the main screen, then the first in the list; with no
    // screens the capture ends as noDisplayFound.
    std::optional<ScreenDescription> screen = screenUnderMouse();
    if (!screen)
        screen = m_screens.mainScreen();
    if (!screen) {
        const QList<ScreenDescription> screens = m_screens.screens();
        if (screens.isEmpty())
            return finish(CaptureError(CaptureError::Code::noDisplayFound), Delivery::later);
        screen = screens.first();
    }
    pauseThen(m_pauses.beforeFullScreen, screen->frame, [this, screen = *screen] {
        const std::optional<QImage> image = imageOrFinish(captureDisplayImage(screen));
        if (image)
            finish(CaptureResult{*image, m_operation->sourceName, m_operation->sourceBundleID,
                                 CaptureType::fullScreen});
    });
}

CaptureManager::ImageResult CaptureManager::captureAreaImage(std::optional<quint32> displayID,
                                                             const QRectF &rect, qreal scaleFactor)
{
    // Listed now, after the pause, so the display and our own entries to exclude are current. A
    // listing error is returned as it is, while a failed capture is wrapped as captureFailed;
    // imageOrFinish handles both.
    Expected<ShareableContent> listed = m_capture.shareableContent(false, true);
    if (!listed)
        return listed.error();
    const ShareableContent &content = listed.value();
    const std::optional<ShareableDisplay> display = findDisplay(displayID, content.displays);
    if (!display)
        return CaptureError(CaptureError::Code::noDisplayFound);
    const ContentFilter filter =
        ContentFilter::display(*display, ownApplicationExclusions(content, m_ownBundleIdentifier));

    // Starts at zero because the selection is relative to its display. On a display 1920 wide, a
    // selection from 1900 to 1990 is cut to 20 points, which makes 40 pixels at scale 2.
    const QRectF bounds(0, 0, qreal(display->width), qreal(display->height));
    const qreal left = std::max(rect.left(), bounds.left());
    const qreal top = std::max(rect.top(), bounds.top());
    const qreal right = std::min(rect.right(), bounds.right());
    const qreal bottom = std::min(rect.bottom(), bounds.bottom());
    // The overlay's own size test came before this clipping. What is left can be smaller, for
    // instance when findDisplay fell back on a smaller display, and a rectangle wholly outside
    // gives a negative size, which also ends here.
    if (right - left < 2 || bottom - top < 2)
        return CaptureError(CaptureError::Code::selectionTooSmall);
    const QRectF clipped(left, top, right - left, bottom - top);

    CaptureConfiguration configuration;
    // sourceRect stays in points while size is in pixels; the scale factor links the two.
    configuration.sourceRect = clipped;
    configuration.size = QSize(pixelLength(clipped.width(), scaleFactor),
                               pixelLength(clipped.height(), scaleFactor));
    Expected<QImage> image = m_capture.captureImage(filter, configuration);
    if (!image)
        return CaptureError::captureFailed(image.error());
    return std::move(image).value();
}

CaptureManager::ImageResult CaptureManager::captureWindowImage(const ShareableWindow &window)
{
    const ContentFilter filter = ContentFilter::desktopIndependentWindow(window);
    // The filter covers the window alone, so no display is looked up and the scale has to come
    // from the window's position. A frame of 800 by 600 on a screen with scale 2 asks for 1600 by
    // 1200 pixels.
    const qreal scale =
        scaleForWindowFrame(window.frame, m_screens.screens(), m_screens.mainScreen());
    CaptureConfiguration configuration;
    configuration.size =
        QSize(pixelLength(window.frame.width(), scale), pixelLength(window.frame.height(), scale));
    Expected<QImage> image = m_capture.captureImage(filter, configuration);
    if (!image)
        return CaptureError::captureFailed(image.error());
    return std::move(image).value();
}

CaptureManager::ImageResult CaptureManager::captureDisplayImage(const ScreenDescription &screen)
{
    Expected<ShareableContent> listed = m_capture.shareableContent(false, true);
    if (!listed)
        return listed.error();
    const ShareableContent &content = listed.value();
    const std::optional<ShareableDisplay> display = findDisplay(screen.displayID, content.displays);
    if (!display)
        return CaptureError(CaptureError::Code::noDisplayFound);
    const ContentFilter filter =
        ContentFilter::display(*display, ownApplicationExclusions(content, m_ownBundleIdentifier));
    CaptureConfiguration configuration;
    // The size covers the whole display and sourceRect keeps its default. 1920 by 1080 points at
    // scale 1.25 give 2400 by 1350 pixels.
    configuration.size = QSize(pixelLength(display->width, screen.backingScaleFactor),
                               pixelLength(display->height, screen.backingScaleFactor));
    Expected<QImage> image = m_capture.captureImage(filter, configuration);
    if (!image)
        return CaptureError::captureFailed(image.error());
    return std::move(image).value();
}

std::optional<ScreenDescription> CaptureManager::screenUnderMouse() const
{
    const QPointF pointer = m_screens.pointerLocation();
    const QList<ScreenDescription> screens = m_screens.screens();
    for (const ScreenDescription &screen : screens) {
        // QRectF::contains counts the edges as inside, so a pointer exactly on the border of two
        // screens belongs to the one listed first.
        if (screen.frame.contains(pointer))
            return screen;
    }
    return std::nullopt;
}
