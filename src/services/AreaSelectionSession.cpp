#include "services/AreaSelectionSession.h"

#include "platform/screens/Screens.h"
#include "services/AreaSelectionView.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>

AreaSelectionSession::AreaSelectionSession(Screens &screens, Completion completion, QObject *parent)
    : QObject(parent), m_screens(screens), m_completion(std::move(completion))
{
}

AreaSelectionSession::~AreaSelectionSession()
{
    if (m_keyMonitor)
        QCoreApplication::instance()->removeEventFilter(this);
    qDeleteAll(m_panels);
}

void AreaSelectionSession::showOverlays()
{
    const bool translucent = m_screens.hasCompositor();
    const QList<ScreenDescription> screens = m_screens.screens();
    QList<SelectionOverlayPanel *> linked;
    for (const ScreenDescription &screen : screens) {
        auto *view = new AreaSelectionView(screen, translucent, screen.backingScaleFactor);
        const std::optional<quint32> displayID = screen.displayID;
        const qreal scaleFactor = screen.backingScaleFactor;
        QPointer<AreaSelectionSession> session(this);
        view->onComplete = [session, displayID, scaleFactor](const QRectF &rect) {
            if (session)
                session->finish(AreaSelectionResult{rect, displayID, scaleFactor});
        };
        view->onCancel = [session](const CaptureError &error) {
            if (session)
                session->finish(error);
        };
        view->orderFront();
        m_panels << view;
        linked << view;
    }
    SelectionOverlayPanel::linkPanels(linked);

    const QPointF pointer = m_screens.pointerLocation();
    AreaSelectionView *key = m_panels.isEmpty() ? nullptr : m_panels.first();
    for (AreaSelectionView *view : std::as_const(m_panels)) {
        if (view->screenDescription().frame.contains(pointer)) {
            key = view;
            break;
        }
    }
    if (key)
        key->makeKey();
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    QCoreApplication::instance()->installEventFilter(this);
    m_keyMonitor = true;
}

void AreaSelectionSession::finish(const Outcome &outcome)
{
    if (m_isFinished)
        return;
    m_isFinished = true;
    QGuiApplication::restoreOverrideCursor();
    if (m_keyMonitor) {
        QCoreApplication::instance()->removeEventFilter(this);
        m_keyMonitor = false;
    }
    // The views may be inside their own event handler: they go once it has returned.
    for (AreaSelectionView *view : std::as_const(m_panels)) {
        view->orderOut();
        view->deleteLater();
    }
    m_panels.clear();
    m_completion(outcome);
}

bool AreaSelectionSession::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        finish(CaptureError(CaptureError::Code::cancelled));
        return true;
    }
    return QObject::eventFilter(watched, event);
}
