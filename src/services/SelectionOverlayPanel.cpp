/*
 * Paints a full-screen panel and routes pointer events among the panels of one selection. On X11
 * makeKey() grabs the input for one panel, which then receives events meant for its neighbours.
 * event() finds the panel an event belongs to through the PointerRouting that linkPanels() made
 * them share, and hands that panel a copy in its own coordinates. Painting lays down the still
 * image or clears to transparent, then leaves the rest to drawContents().
 */
#include "services/SelectionOverlayPanel.h"

#include "platform/log/Log.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

// Only an X server has a stacking order to climb and input to grab.
bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

// Shared by linked panels and private to a panel until it is linked, so m_routing is set from
// construction on. The pointers are guarded: a destroyed panel reads as null and is skipped.
struct SelectionOverlayPanel::PointerRouting
{
    QList<QPointer<SelectionOverlayPanel>> panels;
    QPointer<SelectionOverlayPanel> pressTarget;
    QPointer<SelectionOverlayPanel> hovered;
};

SelectionOverlayPanel::SelectionOverlayPanel(const ScreenDescription &screen, bool translucent)
    : m_screen(screen), m_translucent(translucent), m_routing(std::make_shared<PointerRouting>())
{
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
             Qt::BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
    if (m_translucent) {
        QSurfaceFormat format = this->format();
        format.setAlphaBufferSize(8);
        setFormat(format);
    } else if (screen.screen) {
        m_background = screen.screen->grabWindow(0).toImage();
    }
    if (screen.screen)
        setScreen(screen.screen);
    // Rounds outward so that a fractional frame is covered whole: x 0.5 with width 100 becomes x 0
    // with width 101.
    setGeometry(screen.frame.toAlignedRect());
}

SelectionOverlayPanel::~SelectionOverlayPanel() = default;

void SelectionOverlayPanel::orderFront()
{
    show();
    if (onX11())
        raise();
}

void SelectionOverlayPanel::makeKey()
{
    m_isKey = true;
    // Up to 20 attempts 25 milliseconds apart, so the last comes about 475 milliseconds after the
    // first.
    if (onX11())
        tryGrab(20);
}

void SelectionOverlayPanel::tryGrab(int attemptsLeft)
{
    if (!m_isKey || !isVisible())
        return;
    // Another client may hold the pointer for a moment (a menu closing, a key still down).
    const bool keyboard = setKeyboardGrabEnabled(true);
    const bool pointer = setMouseGrabEnabled(true);
    if (keyboard && pointer)
        return;
    if (attemptsLeft <= 1) {
        tessarineLog(QStringLiteral("The selection overlay could not take the %1; another "
                                    "application holds it.")
                         .arg(keyboard ? QStringLiteral("pointer") : QStringLiteral("keyboard")));
        return;
    }
    QTimer::singleShot(25, this, [this, attemptsLeft] { tryGrab(attemptsLeft - 1); });
}

void SelectionOverlayPanel::orderOut()
{
    if (m_isKey && onX11()) {
        setKeyboardGrabEnabled(false);
        setMouseGrabEnabled(false);
    }
    // Also ends a chain of retries still waiting in tryGrab().
    m_isKey = false;
    hide();
}

void SelectionOverlayPanel::linkPanels(const QList<SelectionOverlayPanel *> &panels)
{
    auto routing = std::make_shared<PointerRouting>();
    for (SelectionOverlayPanel *panel : panels) {
        routing->panels << panel;
        panel->m_routing = routing;
    }
}

QFont SelectionOverlayPanel::systemFont(qreal size, int weight) const
{
    QFont font = QGuiApplication::font();
    // Sizes are in window points, the unit everything else here is drawn in; the painter
    // turns typographic points into them at the screen's logical resolution.
    const qreal dpi = screen() ? screen()->logicalDotsPerInchY() : 96.0;
    // At 96 dots per inch a size of 13 becomes 9.75 points, which the painter turns back into 13
    // units.
    font.setPointSizeF(size * 72.0 / dpi);
    font.setWeight(QFont::Weight(weight));
    return font;
}

void SelectionOverlayPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Source mode replaces the pixels, alpha included; blending a transparent fill over them would
    // leave the previous frame visible.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (!m_background.isNull())
        painter.drawImage(QRectF(QPointF(0, 0), viewSize()), m_background);
    else
        painter.fillRect(QRectF(QPointF(0, 0), viewSize()), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing);
    drawContents(painter);
}

bool SelectionOverlayPanel::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Leave) {
        // Another panel may be the hovered one by now, and its mark must stay.
        if (m_routing->hovered == this)
            m_routing->hovered = nullptr;
        pointerExited();
        return QRasterWindow::event(event);
    }
    // A double click arrives after its own press, which was routed already.
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonRelease)
        return QRasterWindow::event(event);

    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPointF global = mouse->globalPosition();
    // While the grab is on, every pointer event comes to the grabbing panel, wherever the
    // pointer is; a drag stays with the panel it started on.
    SelectionOverlayPanel *target = m_routing->pressTarget;
    if (!target) {
        target = this;
        for (const QPointer<SelectionOverlayPanel> &panel : std::as_const(m_routing->panels)) {
            if (panel && panel->geometry().contains(global.toPoint())) {
                target = panel;
                break;
            }
        }
    }
    // A second button pressed during a drag keeps the same target. The drag ends when the last
    // button is released, and that release still goes to the target chosen above.
    if (type == QEvent::MouseButtonPress)
        m_routing->pressTarget = target;
    else if (type == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton)
        m_routing->pressTarget = nullptr;
    if (m_routing->hovered != target) {
        if (SelectionOverlayPanel *previous = m_routing->hovered)
            previous->pointerExited();
        m_routing->hovered = target;
    }
    if (target == this)
        return QRasterWindow::event(event);

    QMouseEvent forwarded(type, target->mapFromGlobal(global), global, mouse->button(),
                          mouse->buttons(), mouse->modifiers());
    // Calls the base class's event() directly, since the override would route the copy again. The
    // target's own mouse handlers still run, being virtual.
    target->QRasterWindow::event(&forwarded);
    return true;
}
