/*
 * Runs one area selection from its overlays to its outcome. showOverlays makes a view for each
 * screen and hands them all to m_overlays; a finished drag, a view's cancel or the callback given
 * to m_overlays then leads to finish, which passes on the first outcome and drops later ones.
 */
#include "services/AreaSelectionSession.h"

#include "platform/screens/Screens.h"
#include "services/AreaSelectionView.h"

#include <QPointer>

AreaSelectionSession::AreaSelectionSession(Screens &screens, Completion completion, QObject *parent)
    : QObject(parent), m_screens(screens), m_completion(std::move(completion)),
      m_overlays([this] { finish(CaptureError(CaptureError::Code::cancelled)); })
{
}

AreaSelectionSession::~AreaSelectionSession() = default;

void AreaSelectionSession::showOverlays()
{
    const bool translucent = m_screens.hasCompositor();
    const QList<ScreenDescription> screens = m_screens.screens();
    QList<SelectionOverlayPanel *> panels;
    for (const ScreenDescription &screen : screens) {
        auto *view = new AreaSelectionView(screen, translucent, screen.backingScaleFactor);
        const std::optional<quint32> displayID = screen.displayID;
        const qreal scaleFactor = screen.backingScaleFactor;
        // The callbacks are stored in the views, so the guarded pointer turns a call that comes
        // after the session's end into nothing.
        QPointer<AreaSelectionSession> session(this);
        view->onComplete = [session, displayID, scaleFactor](const QRectF &rect) {
            if (session)
                session->finish(AreaSelectionResult{rect, displayID, scaleFactor});
        };
        view->onCancel = [session](const CaptureError &error) {
            if (session)
                session->finish(error);
        };
        m_panels << view;
        panels << view;
    }
    m_overlays.show(panels, m_screens.pointerLocation(), Qt::CrossCursor);
}

void AreaSelectionSession::finish(const Outcome &outcome)
{
    if (m_isFinished)
        return;
    // Set before the overlays close and the completion runs, so a call back into finish from
    // either returns at once.
    m_isFinished = true;
    m_overlays.close();
    m_panels.clear();
    m_completion(outcome);
}
