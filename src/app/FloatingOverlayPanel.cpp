/*
 * Sets up a frameless window that stays on top and refuses the focus until setAcceptsKeyboard()
 * allows it. A translucent panel gets an alpha channel, an opaque one a rounded mask recomputed at
 * each resize.
 */
#include "app/FloatingOverlayPanel.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QRegion>

FloatingOverlayPanel::FloatingOverlayPanel(QQmlEngine *engine, bool translucent, qreal cornerRadius,
                                           QWindow *parent)
    : QQuickView(engine, parent), m_translucent(translucent), m_cornerRadius(cornerRadius)
{
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
             Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    setResizeMode(QQuickView::SizeRootObjectToView);
    if (m_translucent) {
        // The alpha channel has to be requested before the native window is created, so
        // translucency is settled here for the panel's lifetime.
        QSurfaceFormat surfaceFormat = format();
        surfaceFormat.setAlphaBufferSize(8);
        setFormat(surfaceFormat);
        setColor(Qt::transparent);
    }
}

void FloatingOverlayPanel::setAcceptsKeyboard(bool accepts)
{
    // The flag goes first: activation is requested only once the window may take the focus.
    setFlag(Qt::WindowDoesNotAcceptFocus, !accepts);
    if (accepts)
        requestActivate();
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
