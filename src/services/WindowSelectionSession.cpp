#include "services/WindowSelectionSession.h"

#include "platform/screens/Screens.h"
#include "services/WindowHighlightView.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>

WindowSelectionSession::WindowSelectionSession(QList<ShareableWindow> windows, Screens &screens,
                                               Completion completion, QObject *parent)
    : QObject(parent), m_windows(std::move(windows)), m_screens(screens),
      m_completion(std::move(completion))
{
}

WindowSelectionSession::~WindowSelectionSession()
{
    if (m_keyMonitor)
        QCoreApplication::instance()->removeEventFilter(this);
    qDeleteAll(m_panels);
}

void WindowSelectionSession::showOverlays()
{
    const bool translucent = m_screens.hasCompositor();
    const QList<ScreenDescription> screens = m_screens.screens();
    QList<SelectionOverlayPanel *> linked;
    for (const ScreenDescription &screen : screens) {
        auto *view = new WindowHighlightView(screen, translucent);
        QPointer<WindowSelectionSession> session(this);
        view->onMouseMove = [session] {
            if (session)
                session->updateHover();
        };
        view->onClick = [session] {
            if (!session)
                return;
            if (session->m_hoveredWindow)
                session->finish(session->m_hoveredWindow->windowID);
            else
                session->finish(CaptureError(CaptureError::Code::cancelled));
        };
        view->onCancel = [session] {
            if (session)
                session->finish(CaptureError(CaptureError::Code::cancelled));
        };
        view->orderFront();
        m_panels << view;
        linked << view;
    }
    SelectionOverlayPanel::linkPanels(linked);

    const QPointF pointer = m_screens.pointerLocation();
    WindowHighlightView *key = m_panels.isEmpty() ? nullptr : m_panels.first();
    for (WindowHighlightView *view : std::as_const(m_panels)) {
        if (view->screenDescription().frame.contains(pointer)) {
            key = view;
            break;
        }
    }
    if (key)
        key->makeKey();
    QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
    updateHover();
    QCoreApplication::instance()->installEventFilter(this);
    m_keyMonitor = true;
}

void WindowSelectionSession::updateHover()
{
    // Window frames and screens share Qt's global coordinates, top-left origin.
    const QPointF pointer = m_screens.pointerLocation();
    m_hoveredWindow.reset();
    for (const ShareableWindow &window : m_windows) {
        if (window.frame.contains(pointer)) {
            m_hoveredWindow = window;
            break;
        }
    }
    for (WindowHighlightView *view : std::as_const(m_panels)) {
        const QRectF screenFrame = view->screenDescription().frame;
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
    m_isFinished = true;
    QGuiApplication::restoreOverrideCursor();
    if (m_keyMonitor) {
        QCoreApplication::instance()->removeEventFilter(this);
        m_keyMonitor = false;
    }
    for (WindowHighlightView *view : std::as_const(m_panels)) {
        view->orderOut();
        view->deleteLater();
    }
    m_panels.clear();
    m_completion(outcome);
}

QString WindowSelectionSession::label(const ShareableWindow &window)
{
    const QString application = window.owningApplication ? window.owningApplication->applicationName
                                                         : QStringLiteral("Window");
    const QString title = window.title.value_or(QString()).trimmed();
    const QString size = QString::number(qint64(window.frame.width())) + QStringLiteral(" × ") +
                         QString::number(qint64(window.frame.height()));
    if (!title.isEmpty())
        return application + QStringLiteral(": ") + title + QStringLiteral(" (") + size +
               QStringLiteral(")");
    return application + QStringLiteral(" (") + size + QStringLiteral(") — Click to capture");
}

bool WindowSelectionSession::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        finish(CaptureError(CaptureError::Code::cancelled));
        return true;
    }
    return QObject::eventFilter(watched, event);
}
