/*
 * Turns a list of candidate windows into one picked identifier or a cancellation. showOverlays()
 * creates a view for each screen and wires its move, click and cancel callbacks to the session.
 * updateHover() stores the window under the pointer and gives the views their part of its frame. A
 * click reads that stored window, and the ways out meet in finish(), which lets the first outcome
 * through.
 */
#include "services/WindowSelectionSession.h"

#include "platform/screens/Screens.h"
#include "services/WindowHighlightView.h"

#include <QPointer>

WindowSelectionSession::WindowSelectionSession(QList<ShareableWindow> windows, Screens &screens,
                                               Completion completion, QObject *parent)
    : QObject(parent), m_windows(std::move(windows)), m_screens(screens),
      m_completion(std::move(completion)),
      m_overlays([this] { finish(CaptureError(CaptureError::Code::cancelled)); })
{
}

WindowSelectionSession::~WindowSelectionSession() = default;

void WindowSelectionSession::showOverlays()
{
    const bool translucent = m_screens.hasCompositor();
    const QList<ScreenDescription> screens = m_screens.screens();
    QList<SelectionOverlayPanel *> panels;
    for (const ScreenDescription &screen : screens) {
        auto *view = new WindowHighlightView(screen, translucent);
        // A QPointer turns null when the session is destroyed, so a callback that fires later
        // finds nothing and returns instead of using a dangling pointer.
        QPointer<WindowSelectionSession> session(this);
        view->onMouseMove = [session] {
            if (session)
                session->updateHover();
        };
        view->onClick = [session] {
            if (!session)
                return;
            // Uses the window stored by the last updateHover() without a new hit test; a click
            // where no candidate lies ends the pick as cancelled.
            if (session->m_hoveredWindow)
                session->finish(session->m_hoveredWindow->windowID);
            else
                session->finish(CaptureError(CaptureError::Code::cancelled));
        };
        view->onCancel = [session] {
            if (session)
                session->finish(CaptureError(CaptureError::Code::cancelled));
        };
        m_panels << view;
        panels << view;
    }
    m_overlays.show(panels, m_screens.pointerLocation(), Qt::PointingHandCursor);
    // The window under the pointer is highlighted before the pointer moves.
    updateHover();
}

void WindowSelectionSession::updateHover()
{
    // Window frames and screens share Qt's global coordinates, top-left origin.
    const QPointF pointer = m_screens.pointerLocation();
    m_hoveredWindow.reset();
    for (const ShareableWindow &window : m_windows) {
        // The first match wins, so where frames overlap the order of m_windows decides which
        // window is picked.
        if (window.frame.contains(pointer)) {
            m_hoveredWindow = window;
            break;
        }
    }
    for (WindowHighlightView *view : std::as_const(m_panels)) {
        const QRectF screenFrame = view->screenDescription().frame;
        // A window across two screens gives each view its own part: x 1800 to 2200 on screens
        // starting at 0 and 1920, both 1920 wide, gives 120 and 280. The second part starts at 0
        // once translated to view coordinates.
        const QRectF onScreen =
            m_hoveredWindow ? m_hoveredWindow->frame.intersected(screenFrame) : QRectF();
        if (onScreen.isEmpty()) {
            view->setHighlightedRect(std::nullopt);
            view->setBadgeText(std::nullopt);
            continue;
        }
        view->setHighlightedRect(onScreen.translated(-screenFrame.topLeft()));
        view->setBadgeText(label(*m_hoveredWindow));
    }
}

void WindowSelectionSession::finish(const Outcome &outcome)
{
    if (m_isFinished)
        return;
    // Set before close(), so a cancellation raised while the overlays close returns above and the
    // completion isn't called twice.
    m_isFinished = true;
    m_overlays.close();
    m_panels.clear();
    m_completion(outcome);
}

QString WindowSelectionSession::label(const ShareableWindow &window)
{
    const QString application = window.owningApplication ? window.owningApplication->applicationName
                                                         : QStringLiteral("Window");
    const QString title = window.title.value_or(QString()).trimmed();
    // The cast drops fractions: a width of 800.9 shows as 800.
    const QString size = QString::number(qint64(window.frame.width())) + QStringLiteral(" × ") +
                         QString::number(qint64(window.frame.height()));
    if (!title.isEmpty())
        return application + QStringLiteral(": ") + title + QStringLiteral(" (") + size +
               QStringLiteral(")");
    return application + QStringLiteral(" (") + size + QStringLiteral(") — Click to capture");
}
