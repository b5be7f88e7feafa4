/*
 * Wraps a Qt Quick window in a popup that closes itself. show() requests activation, the expose
 * event that follows leads to the pointer grab, and a press outside the window or a loss of
 * activation ends in closeFromOutside(). That path also starts a clock, which
 * wasJustClosedByOutsideClick() reads; a plain close() leaves it alone.
 */
#include "app/PopoverWindow.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QTimer>

namespace {
// Long enough for the release and the tray's activation of the same click to arrive.
constexpr qint64 outsideClickMemoryMs = 400;
constexpr int grabRetryMs = 30;
} // namespace

PopoverWindow::PopoverWindow(QQuickWindow *window, QObject *parent)
    : QObject(parent), m_window(window)
{
    m_window->setFlags(Qt::Popup | Qt::FramelessWindowHint);
    m_window->installEventFilter(this);
    // Losing activation closes the popover only if it was active since the last show(), so an
    // early inactive report doesn't close it at once. The isShown() test keeps hiding from being
    // counted as an outside click.
    connect(m_window, &QWindow::activeChanged, this, [this] {
        if (m_window->isActive())
            m_wasActive = true;
        else if (m_wasActive && isShown())
            closeFromOutside();
    });
}

PopoverWindow::~PopoverWindow()
{
    delete m_window;
}

bool PopoverWindow::isShown() const
{
    return m_window && m_window->isVisible();
}

void PopoverWindow::show(const QRect &frame)
{
    m_wasActive = false;
    m_pointerGrabbed = false;
    m_window->setGeometry(frame);
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void PopoverWindow::close()
{
    if (!isShown())
        return;
    m_window->setMouseGrabEnabled(false);
    m_pointerGrabbed = false;
    m_window->hide();
}

void PopoverWindow::grabPointer()
{
    // Retries stop by themselves: a timer still pending after close() or a successful grab returns
    // here.
    if (!isShown() || m_pointerGrabbed)
        return;
    m_pointerGrabbed = m_window->setMouseGrabEnabled(true);
    // Another client may hold the pointer for a moment (the tray, during its own click).
    if (!m_pointerGrabbed)
        QTimer::singleShot(grabRetryMs, this, &PopoverWindow::grabPointer);
}

bool PopoverWindow::wasJustClosedByOutsideClick() const
{
    return m_closedFromOutside.isValid() && m_closedFromOutside.elapsed() < outsideClickMemoryMs;
}

void PopoverWindow::closeFromOutside()
{
    m_closedFromOutside.start();
    close();
}

bool PopoverWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Expose:
        // The X server grants a grab only to a mapped window, so grab once it is exposed.
        if (m_window->isExposed() && !m_pointerGrabbed)
            QTimer::singleShot(0, this, &PopoverWindow::grabPointer);
        break;
    case QEvent::MouseButtonPress: {
        auto *press = static_cast<QMouseEvent *>(event);
        // With the grab held, presses elsewhere arrive in window coordinates, so they fall outside
        // a rectangle starting at 0,0.
        const QPoint local = press->position().toPoint();
        if (!QRect(QPoint(0, 0), m_window->size()).contains(local)) {
            const QPoint global = press->globalPosition().toPoint();
            closeFromOutside();
            emit closedByOutsidePress(global, press->button(), press->modifiers());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}
