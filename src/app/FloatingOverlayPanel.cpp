#include "app/FloatingOverlayPanel.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QRegion>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

FloatingOverlayPanel::FloatingOverlayPanel(QQmlEngine *engine, bool translucent, qreal cornerRadius,
                                           QWindow *parent)
    : QQuickView(engine, parent), m_translucent(translucent), m_cornerRadius(cornerRadius)
{
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
             Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    setResizeMode(QQuickView::SizeRootObjectToView);
    if (m_translucent) {
        QSurfaceFormat surfaceFormat = format();
        surfaceFormat.setAlphaBufferSize(8);
        setFormat(surfaceFormat);
        setColor(Qt::transparent);
    }
}

void FloatingOverlayPanel::setAcceptsKeyboard(bool accepts)
{
    setFlag(Qt::WindowDoesNotAcceptFocus, !accepts);
    if (accepts)
        requestActivate();
}

void FloatingOverlayPanel::showOnAllDesktops()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t *connection = x11->connection();
    static constexpr char name[] = "_NET_WM_DESKTOP";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name),
                              nullptr),
        &std::free);
    if (!atom)
        return;
    // 0xFFFFFFFF: every desktop. Set before the window is mapped, the window manager reads
    // it when it takes the window in.
    const uint32_t allDesktops = 0xFFFFFFFF;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(winId()), atom->atom,
                        XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
}

void FloatingOverlayPanel::resizeEvent(QResizeEvent *event)
{
    QQuickView::resizeEvent(event);
    updateMask();
}

void FloatingOverlayPanel::updateMask()
{
    if (m_translucent)
        return;
    // Without a compositor transparent pixels show black, so the corners are cut instead.
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size())), m_cornerRadius, m_cornerRadius);
    setMask(QRegion(rounded.toFillPolygon().toPolygon()));
}
